#pragma once

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "e2e/WithQuoteServer.h"

#include <gtest/gtest.h>

#include <string>

// The engine's own requests carried to the local quote server, with its plausible answers, and
// the answers read back through the engine's dispatch.
class EngineOverQuoteServer : public WithQuoteServer<OfflineEngineTest> {
protected:
    // Sends the request the engine queued last and hands the answer to its dispatch.
    void exchange()
    {
        ASSERT_FALSE(e->requestQueue.empty());
        const Bytes packet = e->requestQueue.back()->data;
        e->requestQueue.clear();
        carry(packet);
    }
    void open(const std::string& code)
    {
        e->requestSecuritySData(code);
        exchange();
        e->requestDynamic(code);
        exchange();
    }
};
