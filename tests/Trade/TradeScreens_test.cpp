/*
 * Drives the trade screens by taps and by direct manager calls, then checks the navigation stack,
 * titles, frames and colours. The fixture starts each test with the home screen at depth 1 and the
 * grid at depth 2, so a trade screen opened from the grid sits at depth 3. Screens are fetched by
 * slot from WTViewControllerMgr and compared by address, because reopening a slot must show the
 * same object. A tap helper settles the run loop before returning, so checks can follow it
 * directly. The fixture's TearDown also fails a test whose screens left a request for the quote
 * server.
 */
#include "Trade/TradeScreensTest.h"

#include "Foundation/FileIO.h"
#include "Foundation/Paths.h"
#include "Market/CustomClasses/hasDetailLabelCell.h"
#include "Trade/View/WTListViewBase.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "Trade/ViewController/WT_CJHBViewController.h"
#include "Trade/ViewController/WT_NormalListController.h"
#include "Trade/ViewController/WT_ZCViewController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "Util/ColorConstant.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/Screenshots.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Looks a colour up by its exact, case-sensitive key. An unknown key gives clear rather than an
// exception, so a misspelt key shows up as a failed colour comparison.
UIColor named(const char* key)
{
    return ColorConstant::Instance().getColorWith(key).value_or(UIColor::clear());
}

TEST_F(TradeScreens, GridShowsTheBundleFunctionsThreeToARow)
{
    // Buttons are expected in reading order, so the index into this list is also the index into
    // the titles below.
    const auto& buttons = grid->iconButtons();
    ASSERT_EQ(buttons.size(), 9u);
    const char* titles[] = {
        "资产", "交易", "撤单", "成交回报", "当日委托", "当日成交", "银期转账", "修改密码", "退出"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The column is i % 3 at a 105-point pitch and the row is i / 3 at a 117-point pitch.
        // Button 5 is in column 2 of row 1, which puts it at x = 15 + 210 = 225 and y = 12 + 117 =
        // 129.
        EXPECT_EQ(
            buttons[i]->frame(), (Rect{15 + double(i % 3) * 105, 12 + double(i / 3) * 117, 75, 85}))
            << i;
        EXPECT_EQ(buttons[i]->currentTitle(), titles[i]);
        EXPECT_NE(buttons[i]->currentBackgroundImage(), nullptr) << i;
    }
    EXPECT_EQ(grid->title(), "岚朔");
    saveScreenshotForReview("trade-grid");
}

TEST_F(TradeScreens, ShorterOfTheTwoListsDecidesTheButtonCount)
{
    // Nine picture names stand against eight tags, so a grid that counted the pictures would make
    // a ninth button with no tag. None of the named pictures exists in the temporary folder, which
    // also exercises the missing-picture case.
    TempDir resources;
    std::string names, tags;
    for (int i = 0; i < 9; ++i)
        names += "<string>missing" + std::to_string(i) + ".png</string>";
    for (int i = 0; i < 8; ++i)
        tags += "<integer>" + std::to_string(2001 + i) + "</integer>";
    ASSERT_TRUE(FileIO::write(resources.file(SecuritiesTraderListController::kIconFile),
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ICONBTN</key><array>" + names +
            "</array><key>BTNTAG</key><array>" + tags + "</array></dict></plist>",
        false));
    // The resources directory is global to the process. It is put back before the first assertion
    // on the buttons, since a failing ASSERT returns at once and would leave later tests reading
    // from the temporary folder.
    const std::string bundle = Paths::resourcesDirectory();
    Paths::setResourcesDirectory(resources.path());
    auto other = std::make_shared<SecuritiesTraderListController>();
    // Asking for the view makes the controller build its buttons, and this must happen while the
    // directory still points at the temporary folder.
    other->view();
    Paths::setResourcesDirectory(bundle);

    ASSERT_EQ(other->iconButtons().size(), 8u);
    const double xs[] = {15, 120, 225};
    // Eight buttons leave the last row one short: index 7 has 7 % 3 = 1 and so stands at x = 120.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(other->iconButtons()[i]->frame().x, xs[i % 3]) << i;
    // Without its picture a button has an empty background and keeps its title.
    EXPECT_EQ(other->iconButtons()[7]->currentBackgroundImage()->size(), (Size{0, 0}));
    EXPECT_EQ(other->iconButtons()[7]->currentTitle(), "修改密码");
}

TEST_F(TradeScreens, GridButtonsOpenTheirTradeScreens)
{
    // Pairs a grid button's tag with the slot and title it must lead to. Three tags share the
    // OrderLists slot, so the slot alone does not tell those screens apart and the title has to be
    // checked as well.
    struct Case {
        int tag;
        TradeSlot slot;
        const char* title;
    };
    const Case cases[] = {
        {TradeAssets, TradeSlot::Assets, "资产"},
        {TradeCancelOrders, TradeSlot::OrderLists, "撤单"},
        {TradeDealReport, TradeSlot::DealReport, "成交回报"},
        {TradeTodayOrders, TradeSlot::OrderLists, "当日委托"},
        {TradeTodayDeals, TradeSlot::OrderLists, "当日成交"},
        {TradeOrderEntry, TradeSlot::OrderEntry, "交易"},
        {TradePasswordChange, TradeSlot::PasswordChange, "修改密码"},
        {TradeTransfer, TradeSlot::Transfer, "银期转账"},
    };
    for (const Case& c : cases) {
        tapCentreOf(gridButton(c.tag));
        EXPECT_EQ(top(), WTViewControllerMgr::Instance().screenAt(c.slot).get()) << c.tag;
        EXPECT_EQ(top()->title(), c.title) << c.tag;
        EXPECT_EQ(depth(), 3u) << c.tag;
        // Return to the grid before the next case. Otherwise the next tap would land on the open
        // trade screen, and the depth would no longer be 3.
        manager().popViewEx(false, ScreenId::TradeGrid);
        settle();
    }
}

TEST_F(TradeScreens, GridToolbarTradeItemDoesNothingThere)
{
    const UIToolbar& bar = *grid->marketToolbar();
    const Rect frame = bar.convertRect(bar.itemFrames()[3], nullptr);  // "交易"
    headless.tap({frame.x + frame.width / 2, frame.y + frame.height / 2});
    settle();
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    EXPECT_EQ(top(), grid.get());
}

TEST_F(TradeScreens, SearchButtonOpensTheSecuritySearch)
{
    tapCentreOf(gridButton(TradeDealReport));
    // The search button is a custom view inside the bar button item, so it is found through the
    // navigation item and tapped at its own place in the window.
    const auto& search =
        trade<WT_CJHBViewController>(TradeSlot::DealReport).navigationItem().rightBarButtonItem();
    ASSERT_NE(search, nullptr);
    ASSERT_NE(search->customView(), nullptr);
    tapCentreOf(*search->customView());
    EXPECT_EQ(opened(), int(ScreenId::Keypad));
}

TEST_F(TradeScreens, ExitReturnsHomeWithTheBarShown)
{
    // Hide the bar first, so that finding it shown afterwards proves the exit button brought it
    // back.
    host.nav->setNavigationBarHidden(true, false);
    tapCentreOf(gridButton(TradeExit));
    EXPECT_EQ(depth(), 1u);
    EXPECT_FALSE(host.nav->isNavigationBarHidden());
}

TEST_F(TradeScreens, DoubleTapPushesTheScreenOnce)
{
    // The frame is taken once, before any tap, because the grid button may have moved with its
    // screen by the second one.
    const Rect frame =
        gridButton(TradeAssets).convertRect(gridButton(TradeAssets).bounds(), nullptr);
    headless.tap({frame.x + 30, frame.y + 30});
    // There is no settle between the two taps, so the second arrives before the first push has
    // been given time to finish. Two pushes would give depth 4.
    headless.tap({frame.x + 30, frame.y + 30});
    settle();
    EXPECT_EQ(depth(), 3u);
    EXPECT_EQ(top(), WTViewControllerMgr::Instance().screenAt(TradeSlot::Assets).get());

    // The trade manager's popView takes off the one screen that was pushed and uncovers the grid.
    WTViewControllerMgr::Instance().popView(false);
    EXPECT_EQ(top(), grid.get());
}

TEST_F(TradeScreens, SlotsOutsideTheTableOpenNothing)
{
    // Slots are also accepted as plain integers, so a value that names no slot can reach the
    // manager. It must leave the grid on top.
    for (int slot : {-1, 6}) {
        WTViewControllerMgr::Instance().switchCurView(slot, std::nullopt);
        settle();
        EXPECT_EQ(top(), grid.get()) << slot;
    }
}

// The manager's other ways round the stack, which no screen takes: back to a slot's screen,
// the top screen off, and home.
TEST_F(TradeScreens, ManagerWalksTheStackBySlot)
{
    WTViewControllerMgr& trades = WTViewControllerMgr::Instance();
    UIViewController& assets = *trades.screenAt(TradeSlot::Assets);
    UIViewController& entry = *trades.screenAt(TradeSlot::OrderEntry);
    // Builds home, grid, assets, order entry, which is depth 4. It has to start from the grid at
    // depth 2, or the depth check inside it fails.
    const auto openAssetsThenEntry = [&] {
        trades.switchCurView(TradeSlot::Assets, std::nullopt);
        trades.switchCurView(TradeSlot::OrderEntry, WTViewControllerMgr::kOrderEntryViewType);
        settle();
        ASSERT_EQ(depth(), 4u);
    };
    openAssetsThenEntry();
    EXPECT_TRUE(trades.isExistView(TradeSlot::Assets));
    EXPECT_TRUE(trades.isExistView(TradeSlot::OrderEntry));
    EXPECT_FALSE(trades.isExistView(TradeSlot::Transfer));

    // Not on the stack: nothing moves.
    EXPECT_FALSE(trades.popViewEx(false, TradeSlot::Transfer));
    // The refused pop must leave the order entry screen on top, not strip screens while searching
    // for the slot.
    EXPECT_EQ(top(), &entry);
    // Only the top screen comes off.
    WTViewControllerMgr::popView2(*host.nav, assets);
    EXPECT_EQ(top(), &entry);
    WTViewControllerMgr::popView2(*host.nav, entry);
    EXPECT_EQ(top(), &assets);
    EXPECT_FALSE(trades.isExistView(TradeSlot::OrderEntry));
    EXPECT_EQ(depth(), 3u);

    // Takes the assets screen off to get back to depth 2, which the helper needs for its second
    // run.
    trades.popView(false);
    openAssetsThenEntry();
    // Popping to a slot removes what lies above it and keeps the slot's own screen, so depth goes
    // from 4 to 3.
    EXPECT_TRUE(trades.popViewEx(false, TradeSlot::Assets));
    EXPECT_EQ(top(), &assets);
    EXPECT_EQ(depth(), 3u);

    trades.popToRootView();
    EXPECT_EQ(depth(), 1u);
    // The root stays.
    WTViewControllerMgr::popView2(*host.nav, *top());
    EXPECT_EQ(depth(), 1u);
}

TEST_F(TradeScreens, ToolbarItemsReturnToTheGridBeforeOpening)
{
    tapCentreOf(gridButton(TradeAssets));
    auto& assets = trade<WT_ZCViewController>(TradeSlot::Assets);
    ASSERT_EQ(assets.tradeToolbar()->items().size(), 5u);
    const char* titles[] = {"资产", "交易", "撤单", "成交", "转账"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(assets.tradeToolbar()->items()[i]->width(), 53) << i;
        EXPECT_EQ(assets.tradeToolbar()->items()[i]->title(), titles[i]);
    }
    EXPECT_EQ(assets.tradeToolbar()->frame(), (Rect{0, 376, 320, 40}));

    // "成交" is today's deals, not the deal report.
    tapToolbarItem(assets, WTViewBaseController::ToolbarItem::TodayDeals);
    auto& lists = trade<WT_NormalListController>(TradeSlot::OrderLists);
    EXPECT_EQ(top(), &lists);
    EXPECT_EQ(lists.menuType, TradeTodayDeals);
    EXPECT_EQ(lists.title(), "当日成交");
    // Depth 3, not 4, shows that the assets screen was popped before the list was pushed.
    EXPECT_EQ(depth(), 3u);
    // Only the screen on display counts itself shown; the one that left has removed its views.
    EXPECT_TRUE(lists.isviewupdate);
    EXPECT_FALSE(assets.isviewupdate);
    EXPECT_FALSE(assets.isNeedRequest);

    // "资产" pops to the grid and opens the assets screen again, the same object.
    tapToolbarItem(lists, WTViewBaseController::ToolbarItem::Assets);
    EXPECT_EQ(top(), &assets);
    // Tapping the item of the screen already on display must not stack a second entry or fail on
    // pushing an object that is still on the stack.
    tapToolbarItem(assets, WTViewBaseController::ToolbarItem::Assets);
    EXPECT_EQ(top(), &assets);
    EXPECT_EQ(depth(), 3u);
    EXPECT_EQ(host.nav->viewControllers()[1].get(), grid.get());
}

TEST_F(TradeScreens, AssetsListShowsItsHeaderOverAnEmptyBody)
{
    tapCentreOf(gridButton(TradeAssets));
    auto& assets = trade<WT_ZCViewController>(TradeSlot::Assets);
    WTListViewBase& list = *assets.listView();
    // The list starts below the 70-point panel and ends at 70 + 306 = 376, exactly where the
    // toolbar begins.
    EXPECT_EQ(list.frame(), (Rect{0, 70, 320, 306}));
    EXPECT_EQ(assets.labelBZJ()->frame(), (Rect{80, 0, 70, 35}));
    EXPECT_EQ(assets.labelKY()->frame(), (Rect{240, 0, 70, 35}));
    EXPECT_EQ(assets.btnQueryDetail()->frame(), (Rect{220, 35, 90, 30}));
    // The first title is a fixed label and the other three are buttons in the header scroller;
    // headerTitles joins them in that order.
    EXPECT_EQ(headerTitles(list),
        (std::vector<std::string>{"成交日期", "股票名称", "成交数量", "成交均价"}));
    EXPECT_EQ(list.firstTitle().textColor(), named("clrDarkYellowText"));
    for (std::size_t i = 0; i < list.columnButtons().size(); ++i)
        EXPECT_EQ(list.columnButtons()[i]->frame(), (Rect{75 * double(i), 5, 75, 25})) << i;
    // The scroller begins after the fixed 75-point column and fills the remaining 320 - 75 = 245
    // points. Its three columns need 3 * 75 = 225, so they fit without scrolling.
    EXPECT_EQ(list.headerScroller().frame(), (Rect{75, 0, 245, 35}));
    EXPECT_EQ(list.headerScroller().contentSize(), (Size{225, 35}));
    EXPECT_EQ(list.getTableRowCount(), 0);

    // "详细查询" changes nothing; a pull past either edge asks for nothing.
    tapCentreOf(*assets.btnQueryDetail());
    EXPECT_EQ(top(), &assets);
    const Rect body = list.rowScroller().convertRect(list.rowScroller().bounds(), nullptr);
    // Pulls down from the top edge, then up towards the bottom edge. That neither asks for data is
    // proved in TearDown, which expects an empty queue and nothing received by the server.
    headless.drag({160, body.y + 20}, {160, body.y + 200}, 8);
    settle();
    headless.drag({160, body.y + 200}, {160, body.y + 10}, 8);
    RunLoop::main().advance(2);
    headless.render();
    saveScreenshotForReview("trade-assets");
}

TEST_F(TradeScreens, OrderListSwitchesBetweenItsListsInPlace)
{
    tapCentreOf(gridButton(TradeTodayOrders));
    auto& lists = trade<WT_NormalListController>(TradeSlot::OrderLists);
    WTListViewBase& list = *lists.listView();
    EXPECT_EQ(lists.title(), "当日委托");
    EXPECT_EQ(lists.titleC->titleStr(), "当日委托");
    EXPECT_EQ(headerTitles(list),
        (std::vector<std::string>{"成交日期", "股票名称", "成交数量", "成交均价"}));
    EXPECT_EQ(list.firstTitle().textColor(), named("clrWhiteText"));
    // With no panel above it, this list takes the whole 376 points down to the toolbar.
    EXPECT_EQ(list.frame(), (Rect{0, 0, 320, 376}));
    saveScreenshotForReview("trade-today-orders");

    // One toolbar tap and the state it must leave. headerWidth covers only the scrolled columns,
    // not the fixed first one: the cancel list has two, 2 * 75 = 150, and the deals list three,
    // 225.
    struct Step {
        WTViewBaseController::ToolbarItem item;
        int32_t menuType;
        const char* title;
        std::vector<std::string> header;
        double headerWidth;
    };
    const Step steps[] = {
        {WTViewBaseController::ToolbarItem::CancelOrders, TradeCancelOrders, "撤单",
            {"委托时间", "股票代码", "证券代码"}, 150},
        // Again: already shown, nothing changes.
        {WTViewBaseController::ToolbarItem::CancelOrders, TradeCancelOrders, "撤单",
            {"委托时间", "股票代码", "证券代码"}, 150},
        {WTViewBaseController::ToolbarItem::TodayDeals, TradeTodayDeals, "当日成交",
            {"成交日期", "股票名称", "成交数量", "成交均价"}, 225},
    };
    // The same controller and list view are held through all steps, so the header must be rebuilt
    // in place and leave no column over from the previous kind.
    for (const Step& step : steps) {
        tapToolbarItem(lists, step.item);
        EXPECT_EQ(top(), &lists) << step.title;
        EXPECT_EQ(depth(), 3u);
        EXPECT_EQ(lists.menuType, step.menuType);
        EXPECT_EQ(lists.title(), step.title);
        EXPECT_EQ(headerTitles(list), step.header);
        EXPECT_EQ(list.headerScroller().contentSize().width, step.headerWidth);
    }
    saveScreenshotForReview("trade-today-deals");
}

TEST_F(TradeScreens, OrderListOfAnUnknownKindHasAnEmptyTitleAndNoColumns)
{
    tapCentreOf(gridButton(TradeCancelOrders));
    auto& lists = trade<WT_NormalListController>(TradeSlot::OrderLists);
    // Go back to the grid so the next switch opens the slot afresh. The same controller object has
    // already been the cancel list, so its old title and columns have to be cleared, not merely
    // left unset.
    manager().popViewEx(false, ScreenId::TradeGrid);
    // TradeDealReport is a valid tag but belongs to another slot, which makes it an unknown kind
    // for the order lists.
    WTViewControllerMgr::Instance().switchCurView(TradeSlot::OrderLists, TradeDealReport);
    settle();
    EXPECT_EQ(lists.title(), "");
    EXPECT_TRUE(lists.listView()->columnButtons().empty());
    EXPECT_EQ(lists.listView()->firstTitle().text(), "委托时间");
}

TEST_F(TradeScreens, DealReportRowsAlternateTheirShades)
{
    tapCentreOf(gridButton(TradeDealReport));
    auto& report = trade<WT_CJHBViewController>(TradeSlot::DealReport);
    UITableView& table = *report.tableV();
    EXPECT_EQ(table.numberOfSections(), 1);
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);

    report.setArray({"IF1312 买入开仓 1手 成交价 2450.0",
        "IF1312 卖出平仓 1手 成交价 2461.2 "
        "这一条回报很长，要在六十点高的行里折成几行，超出的部分在底边被剪掉，不压到下一行上",
        "cu1401 买入开仓 2手"});
    // The table is reloaded after its array changes, and the render then lays the rows out so that
    // cells exist to be fetched below.
    table.reloadData();
    headless.render();
    struct Row {
        UIColor shade;
        UIColor text;
    };
    // Shade and text colour both follow the row's parity: rows 0 and 2 match, and row 1 differs in
    // both.
    const Row rows[] = {
        {{0.298f, 0.298f, 0.298f, 1}, named("CLRINFOTEXT")},
        {{0.341f, 0.341f, 0.341f, 1}, named("clrDarkYellowText")},
        {{0.298f, 0.298f, 0.298f, 1}, named("CLRINFOTEXT")},
    };
    for (int r = 0; r < 3; ++r) {
        auto* cell = dynamic_cast<hasDetailLabelCell*>(table.cellForRowAtIndexPath({0, r}));
        ASSERT_NE(cell, nullptr) << r;
        EXPECT_EQ(cell->contentView()->backgroundColor(), rows[r].shade) << r;
        EXPECT_EQ(cell->subjectLabel().textColor(), rows[r].text) << r;
        EXPECT_EQ(cell->subjectLabel().text(), report.array()[std::size_t(r)]);
        EXPECT_EQ(cell->frame().height, 60);
        // The text keeps a 5-point margin each side and 4 above and below.
        const Rect cellBounds = cell->contentView()->bounds();
        EXPECT_EQ(cell->subjectLabel().frame(),
            (Rect{5, 4, cellBounds.width - 10, cellBounds.height - 8}))
            << r;
    }
    saveScreenshotForReview("trade-deal-report");

    const Rect row = table.convertRect(table.rectForRowAtIndexPath({0, 1}), nullptr);
    // Row 1 is 60 points high, so 30 down is its middle. The tap must leave no row selected.
    headless.tap({row.x + 100, row.y + 30});
    settle();
    EXPECT_FALSE(table.indexPathForSelectedRow().has_value());
}

}  // namespace
