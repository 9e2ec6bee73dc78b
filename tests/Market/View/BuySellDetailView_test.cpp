/*
 * Checks the list of the latest ticks: which ticks are shown, their texts and colours, how swipes
 * move the page position, and what a clear leaves. holdTicks fills the engine with a security and
 * its ticks, responseSecurityMin makes the view take them up, and the tests read the recorded
 * texts.
 */
#include "Market/View/BuySellDetailView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Util/Util.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `count` ticks at 9:30, 9:31 ... priced 10.00 + i cents, volume 100 + i, every odd one bought:
// the page of the security shown.
void holdTicks(int count, int answerCount)
{
    auto security = std::make_shared<SecurityStatic>();
    security->median = 2;
    security->type = 1;
    security->lastclose = 1005;
    DataEngine& engine = DataEngine::Instance();
    HeldSecurity::holdStatic(engine, security);
    EngineInternals::security(engine).stk_code = "SZ000001";
    EngineInternals::holdAsOf(EngineInternals::ticks(engine).pageOwner, "SZ000001");
    auto header = std::make_shared<SecurityMinData>();
    // The page position the swipe test starts from.
    header->pos = 40;
    // The count announced is separate from the ticks held, so that a case can announce 14 and
    // carry 3.
    header->num = answerCount;
    EngineInternals::ticks(engine).securitymindatalist = header;
    EngineInternals::ticks(engine).pvl.total = answerCount;
    auto& ticks = EngineInternals::ticks(engine).pricevolumeList;
    ticks.clear();
    for (int i = 0; i < count; ++i) {
        auto tick = std::make_shared<SecurityMinDataItem>();
        // Hours and minutes written as one number, 943 for 9:43, so up to 30 ticks stay within the
        // hour.
        tick->dtime = 930 + i;
        // The direction flag shares the word with the price, so it has to be masked out before the
        // price is shown: tick 1 holds 1001 with the bit set and is drawn as 10.01.
        tick->price = uint32_t(1000 + i) | (i % 2 ? SecurityMinDataItem::kDirectionBit : 0);
        tick->volume = 100 + i;
        ticks.push_back(tick);
    }
}

}  // namespace

class BuySellDetailViewTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        // Under a header of hh, twelve rows of 20.
        const double height = StandardFonts::GetSysFontHeight() + 2 + 12 * 20;
        list = std::make_shared<BuySellDetailView>(Rect{0, 20, 160, height}, nullptr);
        window->addSubview(list);
        host.render();
    }
    // The times drawn under the header, top to bottom.
    std::vector<std::string> times()
    {
        std::vector<std::string> shown;
        for (const auto& text : texts(record(*list))) {
            // The time texts are the ones 40 wide; the height test drops the title of that column.
            if (text.rect.width == 40 && text.rect.y >= list->getheadHeight()) {
                shown.push_back(text.text);
            }
        }
        return shown;
    }

    std::shared_ptr<BuySellDetailView> list;
};

TEST_F(BuySellDetailViewTest, ShowsTheTwelveNewestTheNewestAtTheBottom)
{
    struct Case {
        int held, answerCount;
        std::vector<std::string> times;
    };
    // Fourteen held ticks exceed the twelve rows, so the two oldest, 9:30 and 9:31, are left out.
    const Case cases[] = {
        {14, 14,
            {"9:32", "9:33", "9:34", "9:35", "9:36", "9:37", "9:38", "9:39", "9:40", "9:41", "9:42",
                "9:43"}},
        {5, 5, {"9:30", "9:31", "9:32", "9:33", "9:34"}},
        // An answer that counts more ticks than it carried shows the ones it carried.
        {3, 14, {"9:30", "9:31", "9:32"}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        holdTicks(c.held, c.answerCount);
        list->responseSecurityMin(nullptr);
        EXPECT_EQ(times(), c.times) << c.held << " of " << c.answerCount;
    }
}

TEST_F(BuySellDetailViewTest, TickTextsAndDirectionColours)
{
    holdTicks(2, 2);
    DataEngine& engine = DataEngine::Instance();
    // A time below 100 has no hour part and is drawn as bare minutes, while 1455 gets its colon.
    EngineInternals::ticks(engine).pricevolumeList[0]->dtime = 59;
    EngineInternals::ticks(engine).pricevolumeList[1]->dtime = 1455;
    list->responseSecurityMin(nullptr);
    const auto drawn = texts(record(*list));
    // Three titles, then time, price and volume for each of the two ticks: the first tick has
    // texts 3 to 5, the second 6 to 8.
    ASSERT_EQ(drawn.size(), 3u + 6u);
    const Color rise{1, 0, 0, 1}, fall{0, 1, 0, 1};
    EXPECT_EQ(drawn[3].text, "59");
    EXPECT_EQ(drawn[4].text, "10.00");
    EXPECT_EQ(drawn[4].color, fall);  // below the last close of 10.05
    EXPECT_EQ(drawn[5].text, "100");
    EXPECT_EQ(drawn[5].color, fall);  // sold
    EXPECT_EQ(drawn[6].text, "14:55");
    EXPECT_EQ(drawn[7].text, "10.01");  // without the direction flag
    EXPECT_EQ(drawn[8].color, rise);    // bought
    EXPECT_EQ(drawn[8].alignment, TextAlignment::Right);

    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("buy-sell-detail-view");
}

TEST_F(BuySellDetailViewTest, SwipesMoveThePagePositionOnly)
{
    holdTicks(14, 14);
    list->responseSecurityMin(nullptr);
    ASSERT_EQ(list->pagePosition(), 40);
    // A swipe counts only beyond a tenth of the height, cut to whole points; one of exactly that
    // length is ignored.
    const double tenth = int(list->bounds().height / 10);
    struct Case {
        double dy;
        int32_t position;
    };
    // The position carries over from case to case: 40, 40, 40 + 12 = 52, back to 40, then 28. A
    // downward drag adds the twelve rows of a page and an upward one takes them off.
    const Case cases[] = {
        {tenth, 40}, {-tenth, 40}, {tenth + 1, 52}, {-(tenth + 1), 40}, {-(tenth + 1), 28}};
    for (const Case& c : cases) {
        const double from = 20 + 140;
        host.drag({80, from}, {80, from + c.dy});
        EXPECT_EQ(list->pagePosition(), c.position) << c.dy;
    }
    // Moving the position alone does not change the rows drawn.
    EXPECT_EQ(times().back(), "9:43");
}

TEST_F(BuySellDetailViewTest, ClearLeavesFrameAndTitles)
{
    holdTicks(14, 14);
    list->responseSecurityMin(nullptr);
    // Clearing empties the engine's ticks and total as well as the list, so only the three titles
    // remain to draw.
    list->clearViewData();
    DataEngine& engine = DataEngine::Instance();
    EXPECT_EQ(engine.ticks().pvl.total, 0);
    EXPECT_TRUE(engine.ticks().pricevolumeList.empty());
    EXPECT_EQ(record(*list).texts(), (std::vector<std::string>{"时", "价", "量"}));
}
