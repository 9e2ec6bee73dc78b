/*
 * Sends the engine's futures requests to the local quote server and checks what the decoded
 * answers leave in the product and tick state. The category tree supplies the class id that the
 * product lists are asked for with, and the tick and minute tests first load a page or a day and
 * then refresh it. Positions count from the start of a 241-entry series, so the expected values
 * follow from the size of each request.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Minute/TickState.h"

#include "Market/DataProvider/FuturesAnswerFixtures.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/ProductListItem.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "e2e/EngineOverQuoteServer.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The engine's own futures requests, answered by the local quote server and read back through
// the engine's dispatch.
class PlausibleFuturesAnswers : public EngineOverQuoteServer {
protected:
    // The category tree is kept as parallel arrays, one per key, so the same index in Name,
    // NodeType and ClassID describes the same node.
    std::vector<std::string> column(const char* key) const
    {
        std::vector<std::string> texts;
        // at() throws for a missing key and the array pointer is dereferenced unchecked, so a
        // category answer must have been taken in before this is called.
        for (const PlistValue& v : *e->futuresProducts().dicProductCategory.at(key).array())
            texts.push_back(v.stringValue());
        return texts;
    }
};

TEST_F(PlausibleFuturesAnswers, ACategoryNameInGb18030KeepsTheTree)
{
    // A server that sends one name in GB18030 and one in neither encoding.
    const std::vector<uint8_t> tree =
        FuturesAnswerFixtures::categories({{"\xC9\xCC\xC6\xB7\xCA\xD0\xB3\xA1", 1, 1, 1, 2},
            {"\xFF\xFE", -1, 10, 0, 7}, {"螺纹钢", -1, 10, 0, 8}});
    // The handler replaces the server's usual answer to this request type and keeps its own copy
    // of the tree.
    server_.setHandler(2937, [tree](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, tree)};
    });
    e->requestProductCategory();
    ASSERT_NO_FATAL_FAILURE(exchange());
    // The GB18030 name arrives as UTF-8 and the undecodable one becomes empty. Its node still
    // keeps its place; dropping it would pair the third name with ClassID 7 instead of 8.
    EXPECT_EQ(column("Name"), (std::vector<std::string>{"商品市场", "", "螺纹钢"}));
    EXPECT_EQ(column("ClassID"), (std::vector<std::string>{"2", "7", "8"}));
}

TEST_F(PlausibleFuturesAnswers, TheCategoryTreeLeadsToPagedProductLists)
{
    e->requestProductCategory();
    ASSERT_NO_FATAL_FAILURE(exchange());
    const std::vector<std::string> names = column("Name");
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], "商品市场");
    EXPECT_EQ(column("NodeType")[2], "0");
    // ClassID is held as text and has to be turned back into a number for the list request.
    const int classId = std::stoi(column("ClassID")[2]);

    // The last two arguments are the start and the page size: start 0 with size 1 returns the
    // first of two products, while total still reports both.
    e->requestProductList(uint32_t(classId), 1, 0, 0, 1);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->futuresProducts().pdt.total, 2);
    ASSERT_EQ(e->futuresProducts().productlist.size(), 1u);
    EXPECT_EQ(e->futuresProducts().productlist[0]->code, "SCRB2410");
    EXPECT_EQ(e->futuresProducts().productlist[0]->getProductNameString(), "螺纹钢2410");
    EXPECT_EQ(e->futuresProducts().productlist[0]->ysettlement, 3648);
    EXPECT_NE(e->futuresProducts().productlist[0]->getZDString(), "--");

    // Starting at 1 with room for 20 returns the single product left, and it replaces the earlier
    // page instead of joining it.
    e->requestProductList(uint32_t(classId), 1, 0, 1, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->futuresProducts().productlist.size(), 1u);
    EXPECT_EQ(e->futuresProducts().productlist[0]->code, "SCRB2501");
}

TEST_F(PlausibleFuturesAnswers, TicksFillThePageAndTheWindow)
{
    // A start of -1 with a count of -21 takes the latest 21 ticks. Of 241 these are ticks 220 to
    // 240, so pos is 220 and the closing tick comes last.
    e->requestSecurityMinTrade("SCRB2410", -1, -21);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->ticks().pricevolumeList.size(), 21u);
    EXPECT_EQ(e->ticks().securitymindatalist->pos, 241 - 21);
    EXPECT_EQ(e->ticks().pricevolumeList.back()->dtime, 150000);
    EXPECT_NE(e->ticks().pricevolumeList.back()->position, 0);

    // Twenty ticks back from the end start at 241 - 20 = 221, and they go into a list separate
    // from the page above.
    e->requestIncrementalMinTrade("SCRB2410", -1, -20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->ticks().mintradelistex.size(), 20u);
    EXPECT_EQ(e->ticks().securitymindatalistex->pos, 221);
    // Asking for five ticks before 221 moves the window back without growing it: it still holds
    // 20, and its front is now tick 220, the first entry of the page loaded earlier.
    e->requestIncrementalMinTrade("SCRB2410", e->ticks().securitymindatalistex->pos, -5);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->ticks().mintradelistex.size(), 20u);
    EXPECT_EQ(e->ticks().securitymindatalistex->pos, 216 - 15);
    EXPECT_EQ(e->ticks().mintradelistex.front()->dtime,
        e->ticks().pricevolumeList[0]->dtime);  // tick 220
}

TEST_F(PlausibleFuturesAnswers, MinuteValuesComeCompressedThenSinceTheLastPoint)
{
    e->requestSecurityMinValue("SCRB2410", 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->ticks().securityminvallist, nullptr);
    // This refers into the engine's own list, so it is read only before the next request; later
    // checks fetch the list again.
    std::vector<SecurityMinValItem>& day =
        EngineInternals::ticks(*e).securityminvallist->minvallist;
    ASSERT_EQ(day.size(), 241u);
    EXPECT_EQ(e->ticks().futureMinLineDspNum, 241);
    EXPECT_EQ(day[0].getTimeString(), "9:30");
    // The morning runs from 9:30 to 11:30 inclusive, 121 points at indexes 0 to 120, so index 121
    // is the first afternoon minute, 13:01.
    EXPECT_EQ(day[121].dtime, 1301);
    EXPECT_NE(day.back().position, 0);

    // Naming the position already held brings a single point, as num shows. The series stays at
    // 241, so that point is merged into the day and not appended.
    e->requestSecurityMinValue("SCRB2410", int16_t(e->ticks().securityminvallist->pos));
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->ticks().securityminvallist->minvallist.size(), 241u);
    EXPECT_EQ(e->ticks().securityminvallist->num, 1);
}

}  // namespace
