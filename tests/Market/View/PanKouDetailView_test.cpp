/*
 * Checks what the tick list and its title bar draw, and when the list asks for a redraw. The list
 * tests first put ticks into the one shared DataEngine, then read back the recorded texts, three
 * to a row (time, price, volume), or ask needsDisplay. The title bar needs no engine data.
 */
#include "Market/View/PanKouDetailView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Util/Util.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ticks newest first, as the incremental answers keep them: 14:59 back by a minute each; the
// window of the security shown.
void holdLatestTicks(int count)
{
    auto security = std::make_shared<SecurityStatic>();
    security->median = 2;
    security->lastclose = 1000;
    DataEngine& engine = DataEngine::Instance();
    HeldSecurity::holdStatic(engine, security);
    EngineInternals::security(engine).stk_code = "SZ000001";
    EngineInternals::holdAsOf(EngineInternals::ticks(engine).windowOwner, "SZ000001");
    auto& ticks = EngineInternals::ticks(engine).mintradelistex;
    ticks.clear();
    for (int i = 0; i < count; ++i) {
        auto tick = std::make_shared<SecurityMinDataItem>();
        // Hour and minute are one number, 1459 for 14:59, so plain subtraction holds only within
        // the hour: i = 59 gives 1400, but i = 60 would give 1399.
        tick->dtime = 1459 - i;
        // The direction bit shares the word with the price. Only the newest tick carries it and
        // counts as bought; the others count as sold. With two decimals 1000 and 1001 read 10.00
        // and 10.01.
        tick->price = uint32_t(1000 + i) | (i == 0 ? SecurityMinDataItem::kDirectionBit : 0);
        tick->volume = 10 + i;
        ticks.push_back(tick);
    }
}

}  // namespace

class PanKouDetailViewTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        rowHeight = StandardFonts::GetSysFontHeight2(PanKouDetailView::kFontSize);
        list = std::make_shared<PanKouDetailView>(Rect{0, 20, 160, 4.5 * rowHeight}, nullptr);
        window->addSubview(list);
    }
    std::vector<std::string> times()
    {
        // Each call draws the view anew, so a call also uses up the blank draw that reset()
        // leaves.
        std::vector<std::string> shown;
        const auto drawn = texts(record(*list));
        for (std::size_t i = 0; i < drawn.size(); i += 3) {
            shown.push_back(drawn[i].text);
        }
        return shown;
    }

    int rowHeight = 0;
    std::shared_ptr<PanKouDetailView> list;
};

TEST_F(PanKouDetailViewTest, NewestAtTheTopAndCutAtTheBottom)
{
    holdLatestTicks(8);
    // Four rows and half of a fifth fit.
    EXPECT_EQ(times(), (std::vector<std::string>{"14:59", "14:58", "14:57", "14:56", "14:55"}));
    const auto drawn = texts(record(*list));
    EXPECT_EQ(drawn[1].text, "10.00");               // without the direction flag
    EXPECT_EQ(drawn[2].color, (Color{1, 0, 0, 1}));  // bought
    EXPECT_EQ(drawn[2].alignment, TextAlignment::Right);
    EXPECT_EQ(drawn[5].color, (Color{0, 1, 0, 1}));  // sold
    EXPECT_EQ(drawn[4].color, (Color{1, 0, 0, 1}));  // 10.01 above the close
}

TEST_F(PanKouDetailViewTest, ResetBlanksTheRowsForOneDraw)
{
    holdLatestTicks(2);
    list->reset();
    // The first call takes the blank draw; the second finds both ticks again, since reset() leaves
    // the engine's ticks alone.
    EXPECT_TRUE(times().empty());
    EXPECT_EQ(times().size(), 2u);
}

TEST_F(PanKouDetailViewTest, TickAnswerRedrawsOnlyWhileTheScreenIsShown)
{
    auto screen = std::make_shared<ViewBaseController>();
    auto shownList = std::make_shared<PanKouDetailView>(Rect{0, 20, 160, 100}, screen.get());
    window->addSubview(shownList);
    holdLatestTicks(2);
    // Rendering first clears any redraw still pending, so the check below sees only what the
    // answer itself asked for.
    host.render();
    shownList->responseSecurityMin(nullptr);
    EXPECT_FALSE(shownList->needsDisplay());
    screen->isviewupdate = true;
    shownList->responseSecurityMin(nullptr);
    EXPECT_TRUE(shownList->needsDisplay());
}

TEST_F(PanKouDetailViewTest, TitlesStandOverTheListColumns)
{
    // The bar is 320 wide and keeps 16 free on both sides, so the last column's rectangle ends at
    // 304.
    PanKouDetailTitleView title(Rect{0, 0, 320, 24}, nullptr);
    const auto texts = DrawnViewTest::texts(record(title));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "时间");
    EXPECT_EQ(texts[0].rect.x, 16);
    EXPECT_EQ(texts[2].text, "成交量");
    EXPECT_EQ(texts[2].alignment, TextAlignment::Right);
    EXPECT_EQ(texts[2].rect.x + texts[2].rect.width, 320 - 16);
}
