/*
 * Checks that recorded requests stay in memory, while only those recorded after a file is set are
 * appended to it.
 */
#include "Foundation/Outbox.h"

#include "Foundation/FileIO.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(Outbox, KeepsRequestsAndAppendsOneEscapedJsonLineEach)
{
    TempDir dir;
    Outbox outbox;
    outbox.record("open-url", {{"url", "tel:95555"}});
    const std::string file = dir.path() + "/outbox.jsonl";
    outbox.setFile(file);
    // Line feed, quotes, backslash and a control byte must all be escaped to keep the entry on one
    // line; body is written before recipients.
    outbox.record("message", {{"recipients", "13800138000"}, {"body", "行情\n\"快讯\"\\\x01"}});
    ASSERT_EQ(outbox.entries().size(), 2u);
    EXPECT_EQ(outbox.entries()[0], (Outbox::Entry{"open-url", {{"url", "tel:95555"}}}));
    const auto written = FileIO::read(file);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written,
        "{\"kind\":\"message\",\"body\":\"行情\\n\\\"快讯\\\"\\\\\\u0001\",\"recipients\":"
        "\"13800138000\"}\n");
}
