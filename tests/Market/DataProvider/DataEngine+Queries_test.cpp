/*
 * Checks two text lookups of the engine, each with its own message number and result list: 2000
 * fills keyquery and 2943 fills securityQueryData. Answer bodies are built from one table of
 * entries and go through receive(), or, cut short, straight to the parsers of QueryFamily.
 * Requests are read back from the queue as bytes.
 */
#include "Market/DataProvider/DataEngine.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/Lists/QueryFamily.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/DataProvider/QueuedEngineTest.h"
#include "Market/DataProvider/RequestData.h"
#include "Market/DataProvider/StockID.h"
#include "quote-server/answers/AnswerBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class QueryAnswers : public QueuedEngineTest {
protected:
    bool pending(int32_t type) const
    {
        const std::vector<int32_t> types = pendingTypes();
        return std::find(types.begin(), types.end(), type) != types.end();
    }
};

struct Entry {
    std::string code, name;
    int8_t type;
};

Bytes lookup(const std::vector<Entry>& entries, bool typed)
{
    AnswerBody body;
    body.i16(int16_t(entries.size()));
    for (const Entry& entry : entries) {
        body.text(entry.code).text(entry.name);
        // Only the 2943 answers carry this byte, so the same entries serve both layouts.
        if (typed)
            body.i8(entry.type);
    }
    return body.bytes();
}

const std::vector<Entry> kFound = {
    {"SH600000", "浦发银行", 3}, {"SH000001", "上证指数", 0}, {"SCRB2410", "螺纹钢2410", -1}};

TEST_F(QueryAnswers, TheSecurityQueryFillsItsListInWireOrderAndSettlesTheStaticRequest)
{
    e->requestSecuritySData("60");
    ASSERT_TRUE(pending(2939));
    // The request waits as 2939 but its answer arrives as 2943, so the engine has to settle a type
    // other than the one received.
    receive(2943, lookup(kFound, true));
    EXPECT_FALSE(pending(2939));
    ASSERT_EQ(e->queries().securityQueryData.size(), 3u);
    for (size_t i = 0; i < kFound.size(); ++i) {
        EXPECT_EQ(e->queries().securityQueryData[i]->code, kFound[i].code);
        EXPECT_EQ(e->queries().securityQueryData[i]->name, kFound[i].name);
        EXPECT_EQ(e->queries().securityQueryData[i]->type, kFound[i].type);  // 0xFF is -1
    }

    e->requestSecuritySData("99");
    // A count of zero is a complete answer: it replaces the three entries with none and settles
    // the request as well.
    receive(2943, lookup({}, true));
    EXPECT_TRUE(e->queries().securityQueryData.empty());
    EXPECT_FALSE(pending(2939));
}

TEST_F(QueryAnswers, TheKeyQueryFillsItsListWithoutKinds)
{
    receive(2000, lookup(kFound, false));
    ASSERT_EQ(e->queries().keyquery.size(), 3u);
    EXPECT_EQ(e->queries().keyquery[2]->code, "SCRB2410");
    EXPECT_EQ(e->queries().keyquery[2]->name, "螺纹钢2410");
    // This entry has type -1 in the table, but the byte was not sent, so the field is 0.
    EXPECT_EQ(e->queries().keyquery[2]->type, 0);
    EXPECT_TRUE(e->queries().securityQueryData.empty());
}

TEST_F(QueryAnswers, EveryCutAnswerLeavesTheListsAsTheyWere)
{
    // Both lists are filled first; on empty ones, a parser that cleared its list before failing
    // would go unnoticed.
    receive(2000, lookup(kFound, false));
    receive(2943, lookup(kFound, true));
    const auto keys = e->queries().keyquery;
    const auto found = e->queries().securityQueryData;
    const Bytes keyAnswer = lookup(kFound, false);
    const Bytes queryAnswer = lookup(kFound, true);
    // The count promises three entries, so every shorter prefix, the empty one included, lacks
    // something.
    for (size_t cut = 0; cut < keyAnswer.size(); ++cut)
        EXPECT_FALSE(QueryFamily::of(*e).parseKeyQuery(keyAnswer.data(), int(cut))) << cut;
    for (size_t cut = 0; cut < queryAnswer.size(); ++cut)
        EXPECT_FALSE(QueryFamily::of(*e).parseSecurityQuery(queryAnswer.data(), int(cut))) << cut;
    EXPECT_EQ(e->queries().keyquery, keys);
    EXPECT_EQ(e->queries().securityQueryData, found);
}

TEST_F(QueryAnswers, RequestsCarryTheTextAndRefuseOneTooLong)
{
    e->requestKeyQuery("600");
    e->requestSecurityQuery("浦发");
    // Refused without queuing anything, so the queue below holds two requests.
    e->requestSecurityQuery(std::string(99, '6'));
    ASSERT_EQ(EngineInternals::requestQueue(*e).size(), 2u);
    const Bytes& key = EngineInternals::requestQueue(*e)[0]->data;
    // key[0] is compared with itself and so left open. 0xD0, 0x07 is 2000, low byte first; the 5
    // is the body length, 2 bytes of text length plus 3 of text.
    EXPECT_EQ(key, (Bytes{key[0], 0xD0, 0x07, 0, 0, 5, 0, 3, 0, '6', '0', '0'}));
    const Bytes& query = EngineInternals::requestQueue(*e)[1]->data;
    // 0x0B7F is 2943. Lengths count bytes, not characters: two characters of 3 UTF-8 bytes make 6,
    // and 2 + 6 = 8.
    EXPECT_EQ(Bytes(query.begin() + 1, query.begin() + 9), (Bytes{0x7F, 0x0B, 0, 0, 8, 0, 6, 0}));
    EXPECT_EQ(std::string(query.begin() + 9, query.end()), "浦发");
}

}  // namespace
