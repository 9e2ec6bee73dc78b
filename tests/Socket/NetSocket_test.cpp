#include "Socket/NetSocket.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// A server name that does not resolve is a setting to mend: the log says so even without
// tracing. Names under .invalid never resolve.
TEST(NetSocketTest, AServerNameThatDoesNotResolveIsLogged)
{
    const LogCapture log;
    EXPECT_EQ(Connect("no-such-server.invalid", 12346, 1, NetSignals{}), -1);
    EXPECT_TRUE(log.contains("cannot resolve the server name no-such-server.invalid"))
        << testing::PrintToString(log.lines());
}

}  // namespace
