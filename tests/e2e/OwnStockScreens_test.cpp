#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/ViewController/SelfSelListViewController.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include "Foundation/Paths.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/StockList.h"
#include "Market/View/HistoryListView.h"
#include "Market/View/SelfSelListView.h"
#include "Market/ViewController/HistoryController.h"
#include "Market/ViewController/KeypadController.h"
#include "Market/CustomClasses/customerLabelCell.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/ViewController/StkAddBatController.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "UIKit/UIButton.h"
#include "UIKit/UISegmentedControl.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

std::vector<std::string> ownCodes(int count)
{
    std::vector<std::string> codes;
    for (int i = 0; i < count; ++i)
        codes.push_back("SZ" + std::to_string(300000 + i));
    return codes;
}

// The own-stock, editor and recently viewed screens in their slots over the home screen.
class OwnStockScreens : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        atLocal({2012, 3, 5, 10, 30, 0, 1, 64});
        // Made once the engine of this case exists, so the screens are its receivers.
        ownStocks = makeScreenIn<SelfSelListViewController>(ScreenId::OwnStocks);
        editor = makeScreenIn<StkAddBatController>(ScreenId::OwnStockEditor);
        history = makeScreenIn<HistoryController>(ScreenId::RecentlyViewed);
        showInWindow();
        RunLoop::main().advance(0.5);
    }
    // Opens the own stocks as the home screen's button does and lets their rows come.
    void openOwnStocks(int count)
    {
        EngineInternals::settings(*e).selfselstocklist = ownCodes(count);
        ScreenNavigator::active().doChangeSelfSelView();
        RunLoop::main().advance(0.5);
        opening = asked();
        ASSERT_NO_FATAL_FAILURE(exchange());
        settle();
        ASSERT_EQ(host.nav->topViewController(), ownStocks.get());
    }
    // The held-code list the queue asks for last: its id, the place of its first code among the
    // held codes, and how many codes it carries (over the later packets of a long list too).
    std::vector<int> asked()
    {
        int list = -1, first = -1, count = 0;
        for (const Frame& frame : queuedFrames()) {
            const Bytes& b = frame.body;
            if (frame.type != 2955 || b.size() < 6)
                continue;
            list = b[0] | b[1] << 8;
            constexpr int kLaterPacket = 3;
            if (frame.kind() != kLaterPacket) {
                first = -1;
                count = 0;
            }
            const auto& held =
                list == 106 ? e->settings().historystocklist : e->settings().selfselstocklist;
            for (const std::string& code : heldCodesOf(b)) {
                if (first < 0)
                    first = int(std::find(held.begin(), held.end(), code) - held.begin());
                ++count;
            }
        }
        return {list, first, count};
    }
    void menu(SelfSelListViewController& screen, int index)
    {
        screen.menuItemClick(screen.functionMenu().get(), index);
        RunLoop::main().advance(0.1);
    }
    // What the engine queued, packet by packet.
    std::vector<Frame> queuedFrames()
    {
        std::vector<Frame> frames;
        for (const Bytes& block : queued()) {
            if (const auto cut = framesOf(block))
                frames.insert(frames.end(), cut->begin(), cut->end());
        }
        return frames;
    }
    static std::shared_ptr<UIAlertView> shownAlert()
    {
        const auto alerts = UIAlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    void tapAlertButton(int index)
    {
        const std::shared_ptr<UIAlertView> alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        headless.render();
        headless.tap(centreInWindow(*alert->buttonAtIndex(index)));
        RunLoop::main().advance(0.5);
    }

    std::shared_ptr<SelfSelListViewController> ownStocks;
    std::vector<int> opening;  // what opening the own stocks asked for
    std::shared_ptr<StkAddBatController> editor;
    std::shared_ptr<HistoryController> history;
};

}  // namespace

// Both screens' strips: the edit button at the left, 73 x 25, the refresh button 51 points from
// the right edge, 73 x 27.
TEST_F(OwnStockScreens, TheStripButtonsStandWhereTheStripPutsThem)
{
    for (OwnCodesScreen* screen :
        std::initializer_list<OwnCodesScreen*>{ownStocks.get(), history.get()}) {
        SCOPED_TRACE(screen->title());
        ASSERT_NE(screen->view(), nullptr);
        const double width = screen->indexStrip().bounds().width;
        EXPECT_EQ(screen->stripButton(OwnCodesScreen::kEditButton).frame(), (Rect{0, 0, 73, 25}));
        EXPECT_EQ(screen->stripButton(OwnCodesScreen::kRefreshButton).frame(),
            (Rect{width - 51, 0, 73, 27}));
    }
}

// The own stocks come 100 at a time; pages are cut on the device while the window's rows are
// held, and asked for past the hundredth code or when a turn wraps to the first page.
TEST_F(OwnStockScreens, OwnStocksPageAndAskAsTheirCountRequires)
{
    ASSERT_NO_FATAL_FAILURE(openOwnStocks(45));
    OwnCodesListView& list = ownStocks->listView();
    EXPECT_EQ(opening, (std::vector<int>{107, 0, 45}));
    EXPECT_EQ(list.rows().size(), 20u);
    EXPECT_EQ(ownStocks->titleC->titleStr(), "我的自选 1 / 3");
    saveScreenshotForReview("own-stocks");

    struct Step {
        bool next;
        int offset;
        bool asks;
        std::string firstRow;
    };
    const Step steps[] = {
        {false, 40, false, "SZ300040"},  // up from the first page: the last, held
        {true, 0, true, "SZ300000"},     // down from the last page wraps and asks again
        {true, 20, false, "SZ300020"},
        {true, 40, false, "SZ300040"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.offset);
        e->clearRequestQueue(true);
        step.next ? list.pageDown() : list.pageUp();
        EXPECT_EQ(list.offsetpos, step.offset);
        EXPECT_EQ(queued().empty(), !step.asks);
        if (step.asks) {
            EXPECT_EQ(asked(), (std::vector<int>{107, 0, 45}));
            ASSERT_NO_FATAL_FAILURE(exchange());
        }
        settle();
        ASSERT_FALSE(list.rows().empty());
        EXPECT_EQ(list.rows().front()->code, step.firstRow);
    }
    EXPECT_EQ(list.rows().size(), 5u);
    EXPECT_EQ(*list.getTitle(), "我的自选 3 / 3");
}

TEST_F(OwnStockScreens, PastTheHundredthCodeRowsComeTwentyAtATime)
{
    ASSERT_NO_FATAL_FAILURE(openOwnStocks(101));
    OwnCodesListView& list = ownStocks->listView();
    list.offsetpos = 80;
    list.pageDown();
    EXPECT_EQ(list.offsetpos, 100);
    EXPECT_EQ(opening, (std::vector<int>{107, 0, 100}));
    EXPECT_EQ(asked(), (std::vector<int>{107, 100, 1}));
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    ASSERT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.rows().front()->code, "SZ300100");

    list.pageUp();  // back to 80 with one row held: the window again
    EXPECT_EQ(list.offsetpos, 80);
    EXPECT_EQ(asked(), (std::vector<int>{107, 0, 100}));
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    EXPECT_EQ(list.rows().front()->code, "SZ300080");
}

// A tap on "涨幅" asks again and puts the rows in falling rise order on the device; a second
// tap in rising order.
TEST_F(OwnStockScreens, ARiseHeaderTapSortsTheRowsOnTheDevice)
{
    ASSERT_NO_FATAL_FAILURE(openOwnStocks(5));
    OwnCodesListView& list = ownStocks->listView();
    // The header is built anew with each answer.
    const auto riseButton = [&list]() -> UIButton* {
        for (const auto& button : list.columnButtons()) {
            if (button->currentTitle().rfind("涨幅", 0) == 0)
                return button.get();
        }
        return nullptr;
    };
    const auto riseOrder = [this] {
        std::vector<double> rises;
        for (const auto& row : ownStocks->listView().rows()) {
            for (const auto& held : e->quoteLists().responseselfsellist) {
                if (held->code == row->code)
                    rises.push_back(
                        double(held->newprice - held->lastcloseprice) / held->lastcloseprice);
            }
        }
        return rises;
    };
    for (const bool falling : {true, false}) {
        SCOPED_TRACE(falling);
        headless.render();
        UIButton* rise = riseButton();
        ASSERT_NE(rise, nullptr);
        headless.tap(centreInWindow(*rise));
        RunLoop::main().advance(0.1);
        EXPECT_EQ(list.sortId(), 1);
        ASSERT_NO_FATAL_FAILURE(exchange());
        settle();
        const std::vector<double> rises = riseOrder();
        ASSERT_EQ(rises.size(), 5u);
        EXPECT_TRUE(falling ? std::is_sorted(rises.rbegin(), rises.rend())
                            : std::is_sorted(rises.begin(), rises.end()));
    }
}

// The screen's delete removes the code of the row tapped last from the own stocks, and nothing
// before any row was tapped.
TEST_F(OwnStockScreens, DeleteRemovesTheRowTappedLast)
{
    ASSERT_NO_FATAL_FAILURE(openOwnStocks(5));
    ASSERT_NE(dynamic_cast<SelfSelListView*>(&ownStocks->listView()), nullptr);
    ownStocks->deleteStk();
    EXPECT_EQ(e->settings().selfselstocklist.size(), 5u);
    const std::string tapped = ownStocks->listView().rows()[2]->code;
    tapListRow(ownStocks->listView(), 2);
    ownStocks->deleteStk();
    const std::vector<std::string>& held = e->settings().selfselstocklist;
    EXPECT_EQ(held.size(), 4u);
    EXPECT_EQ(std::find(held.begin(), held.end(), tapped), held.end());
    // Deleted once; a second delete of the same code finds nothing to remove.
    ownStocks->deleteStk();
    EXPECT_EQ(held.size(), 4u);
}

// Without a login the server's copy is out of reach: the login alert, nothing sent. Logged in,
// an upload sends 2912 with mode 1 and waits; with no answer the wait alert says so after
// 20 s and closes 2 s later.
TEST_F(OwnStockScreens, UploadNeedsALoginAndTimesOut)
{
    ASSERT_NO_FATAL_FAILURE(openOwnStocks(3));
    e->clearRequestQueue(true);
    menu(*ownStocks, SelfSelListViewController::kUpload);
    ASSERT_NE(shownAlert(), nullptr);
    EXPECT_EQ(shownAlert()->message(), "登录用户才可使用该功能, 请登录");
    EXPECT_TRUE(queued().empty());
    ASSERT_NO_FATAL_FAILURE(tapAlertButton(0));
    EXPECT_EQ(opened(), 21);

    host.nav->popToViewController(ownStocks.get(), false);
    setFixedText(EngineInternals::account(*e).reg_username, "alice");
    setFixedText(EngineInternals::account(*e).reg_userpws, "secret");
    e->clearRequestQueue(true);
    menu(*ownStocks, SelfSelListViewController::kUpload);
    const std::vector<Frame> sent = queuedFrames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2912);
    ASSERT_FALSE(sent[0].body.empty());
    EXPECT_EQ(sent[0].body[0], 1) << "upload";
    ASSERT_NE(ownStocks->waitingAlert(), nullptr);
    EXPECT_EQ(ownStocks->waitingAlert()->title(), "自选股上传");
    headless.render();
    saveScreenshotForReview("own-stocks-waiting");

    RunLoop::main().advance(SelfSelListViewController::kOperationTimeOut);
    EXPECT_EQ(ownStocks->waitingAlert()->message(), "操作已超时,请检查网络状态");
    EXPECT_TRUE(ownStocks->waitingAlert()->isVisible());
    RunLoop::main().advance(SelfSelListViewController::kTimeOutNoticeSeconds + 0.5);
    EXPECT_FALSE(ownStocks->waitingAlert()->isVisible());
    EXPECT_EQ(ownStocks->syncType, -1);
}

// A synchronisation asks for the server's list (mode 2), merges it and uploads the result
// (mode 1); the upload's answer brings the success text, and its "确定" asks for the rows.
TEST_F(OwnStockScreens, SynchronisingSendsModeTwoThenModeOne)
{
    ASSERT_NO_FATAL_FAILURE(openOwnStocks(3));
    setFixedText(EngineInternals::account(*e).reg_username, "bob");
    setFixedText(EngineInternals::account(*e).reg_userpws, "pw");
    e->clearRequestQueue(true);
    menu(*ownStocks, SelfSelListViewController::kSynchronise);
    for (const int mode : {2, 1}) {
        SCOPED_TRACE(mode);
        const std::vector<Frame> sent = queuedFrames();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, 2912);
        ASSERT_FALSE(sent[0].body.empty());
        EXPECT_EQ(sent[0].body[0], mode);
        // The server's list is merged and uploaded at once; the upload's answer ends it.
        ASSERT_NO_FATAL_FAILURE(exchange());
    }
    settle();
    ASSERT_NE(shownAlert(), nullptr);
    EXPECT_EQ(shownAlert()->message(), "自选股已成功同步至服务器！");
    EXPECT_EQ(ownStocks->syncType, -1);
    e->clearRequestQueue(true);
    ASSERT_NO_FATAL_FAILURE(tapAlertButton(0));
    EXPECT_EQ(asked(), (std::vector<int>{107, 0, int(e->settings().selfselstocklist.size())}));
}

// 80 own stocks in the editor: the first 50 with the footer, then the other 30; a delete and a
// move change the list at once, and leaving writes the list file as the table shows it.
TEST_F(OwnStockScreens, EditorLoadsMoreDeletesMovesAndWritesTheListOnLeaving)
{
    ASSERT_NO_FATAL_FAILURE(openOwnStocks(80));
    menu(*ownStocks, SelfSelListViewController::kEdit);
    ASSERT_EQ(host.nav->topViewController(), editor.get());
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    EXPECT_EQ(editor->rows().size(), 50u);
    EXPECT_FALSE(editor->footer().isHidden());
    saveScreenshotForReview("own-stock-editor");

    // Scrolled to the foot of the table, where the footer is.
    UITableView& table = editor->table();
    table.setContentOffset({0, table.contentSize().height - table.bounds().height});
    headless.render();
    headless.tap(centreInWindow(editor->loadMoreButton()));
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    ASSERT_EQ(editor->rows().size(), 80u);
    EXPECT_TRUE(editor->footer().isHidden());

    editor->commitEditingStyle(
        editor->table(), UITableViewCellEditingStyle::Delete, NSIndexPath{0, 3});
    ASSERT_NO_FATAL_FAILURE(exchange());  // a repeated page: dropped
    editor->moveRowAtIndexPath(editor->table(), NSIndexPath{0, 5}, NSIndexPath{0, 0});
    settle();
    std::vector<std::string> shown;
    for (const auto& row : editor->rows())
        shown.push_back(row.code);
    ASSERT_EQ(shown.size(), 79u);
    EXPECT_EQ(shown.front(), "SZ300006");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "SZ300003"), 0);
    EXPECT_EQ(e->settings().selfselstocklist, shown);

    e->clearRequestQueue(true);
    host.nav->popViewControllerAnimated(false);
    EXPECT_EQ(asked(), (std::vector<int>{107, 0, 79})) << "the own-stock screen asks again";
    const std::optional<PlistValue> saved =
        PlistValue::readFile(Paths::documentsDirectory() + "/selfselfile.stk");
    ASSERT_TRUE(saved && saved->array());
    std::vector<std::string> written;
    for (const PlistValue& code : *saved->array())
        written.push_back(code.stringValue());
    EXPECT_EQ(written, shown);
}

// "清空" then "取消" leaves list and table; a searched security already held adds no row, a
// new one its row at the top (the row follows only an addition the list took).
TEST_F(OwnStockScreens, EditorClearCancelledAndRefusedAdditions)
{
    ASSERT_NO_FATAL_FAILURE(openOwnStocks(4));
    menu(*ownStocks, SelfSelListViewController::kEdit);
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    ASSERT_EQ(editor->rows().size(), 4u);

    const Point control = centreInWindow(editor->addClearControl());
    headless.tap({control.x + 22, control.y});
    RunLoop::main().advance(0.1);
    ASSERT_NE(shownAlert(), nullptr);
    EXPECT_EQ(shownAlert()->message(), "您确认清空自选股列表么?");
    ASSERT_NO_FATAL_FAILURE(tapAlertButton(1));
    EXPECT_EQ(editor->rows().size(), 4u);
    EXPECT_EQ(e->settings().selfselstocklist, ownCodes(4));

    const auto searched = [this](const std::string& code, const std::string& name) {
        auto record = std::make_shared<SecurityStatic>();
        record->code = code;
        record->name = name;
        HeldSecurity::holdStatic(*e, record);
        editor->responseSecurityStatic(nullptr);
        UIAlertView::dismissAllVisibleAlerts();
    };
    searched("SZ300002", "已有");
    EXPECT_EQ(editor->rows().size(), 4u);
    searched("SH600000", "浦发银行");
    ASSERT_EQ(editor->rows().size(), 5u);
    EXPECT_EQ(editor->rows().front().code, "SH600000");
    EXPECT_EQ(e->settings().selfselstocklist.front(), "SH600000");
}

// The editor's table keeps the row a finger came down on as its current row; a delete above it
// moves it up, a move makes the moved row's new place current.
TEST_F(OwnStockScreens, EditorTableKeepsTheTouchedRow)
{
    ASSERT_NO_FATAL_FAILURE(openOwnStocks(10));
    menu(*ownStocks, SelfSelListViewController::kEdit);
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    StkAddBat& table = editor->table();
    EXPECT_EQ(table.getCurPos(), 0);
    headless.render();
    const Rect row =
        table.convertRect(table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0)), nullptr);
    headless.tap({row.x + row.width / 3, row.y + row.height / 2});
    RunLoop::main().advance(0.5);
    EXPECT_EQ(table.getCurPos(), 4);
    EXPECT_EQ(table.caclCurSel({10, table.contentSize().height - 1}), -1) << "the footer";

    editor->commitEditingStyle(table, UITableViewCellEditingStyle::Delete, NSIndexPath{0, 1});
    EXPECT_EQ(table.getCurPos(), 3);
    editor->commitEditingStyle(table, UITableViewCellEditingStyle::Delete, NSIndexPath{0, 6});
    EXPECT_EQ(table.getCurPos(), 3) << "a delete below leaves it";
    editor->moveRowAtIndexPath(table, NSIndexPath{0, 2}, NSIndexPath{0, 6});
    EXPECT_EQ(table.getCurPos(), 6);
}

// A marked own stock asks for its news marks' times first, before the chart's first group.
TEST_F(OwnStockScreens, AMarkedRowAsksForItsMarksFirst)
{
    ASSERT_NO_FATAL_FAILURE(openOwnStocks(4));
    OwnCodesListView& list = ownStocks->listView();
    ASSERT_FALSE(e->quoteLists().responseselfsellist.empty());
    e->quoteLists().responseselfsellist.front()->bulletinNum = 1;
    list.reloadTableData();
    settle();
    const std::string code = list.rows().front()->code;
    EngineInternals::marks(*e).infoMineTime = 1030;
    EngineInternals::holdAsOf(EngineInternals::marks(*e).infoMineOwner, code);
    e->clearRequestQueue(true);
    tapListRow(list, 0);
    const std::vector<Frame> sent = queuedFrames();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, 2957);
    EXPECT_EQ(sent[0].body, body({text(code), le32(1030)}));
    EXPECT_EQ(sent[1].type, 2939);
}

// The keypad's add button over the own stocks: a full list refuses the code, yet the own-stock
// screen beneath is told, as after every addition, to ask for its rows when it shows again.
TEST_F(OwnStockScreens, TheKeypadTellsTheOwnStocksOfEveryAddition)
{
    const auto keypad = makeScreenIn<KeypadController>(ScreenId::Keypad);
    ASSERT_NO_FATAL_FAILURE(openOwnStocks(100));
    ownStocks->isRequestData = false;
    manager().switchCurView(ScreenId::Keypad, std::nullopt);
    settle();
    ASSERT_EQ(host.nav->topViewController(), keypad.get());

    auto found = std::make_shared<QueryDataID>();
    found->code = "SH600000";
    found->name = "浦发银行";
    found->type = 3;
    EngineInternals::queries(*e).securityQueryData = {found};
    keypad->table().reloadData();
    headless.render();
    auto* cell = dynamic_cast<customerLabelCell*>(
        keypad->table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    ASSERT_FALSE(cell->rightButton().isHidden());
    headless.tap(centreInWindow(cell->rightButton()));
    RunLoop::main().advance(0.5);
    UIAlertView::dismissAllVisibleAlerts();
    EXPECT_FALSE(e->isExistSelStock("SH600000")) << "a full list takes no code";
    EXPECT_TRUE(ownStocks->isRequestData);
}

// 45 recently viewed codes: all asked for at once (list 106, 50 rows from 0), paged on the
// device, and the refresh button asks for them again.
TEST_F(OwnStockScreens, RecentlyViewedPagesLocallyAndRefreshesWhole)
{
    EngineInternals::settings(*e).historystocklist = ownCodes(45);
    ScreenNavigator::active().jumpToHistory();
    settle();
    ASSERT_EQ(host.nav->topViewController(), history.get());
    EXPECT_EQ(asked(), (std::vector<int>{106, 0, 45}));
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    OwnCodesListView& list = history->listView();
    EXPECT_NE(dynamic_cast<HistoryListView*>(&list), nullptr);
    EXPECT_EQ(list.rows().size(), 20u);
    EXPECT_EQ(history->titleC->titleStr(), "最新浏览 1 / 3");
    saveScreenshotForReview("recently-viewed");
    for (const int expected : {40, 20}) {
        list.pageUp();
        EXPECT_TRUE(queued().empty());
        settle();
        EXPECT_EQ(list.rows().front()->code, ownCodes(45)[std::size_t(expected)]);
    }
    headless.tap(centreInWindow(history->stripButton(OwnCodesScreen::kRefreshButton)));
    RunLoop::main().advance(0.1);
    const std::vector<Frame> sent = queuedFrames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2955);
    EXPECT_EQ(asked(), (std::vector<int>{106, 0, 45}));
}

// The screen can put the list's page anywhere among the held codes; the row picked last and the
// row under a position read off the page shown.
TEST_F(OwnStockScreens, RecentlyViewedPageStartAndPickedRow)
{
    EngineInternals::settings(*e).historystocklist = ownCodes(45);
    ScreenNavigator::active().jumpToHistory();
    settle();
    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    OwnCodesListView& list = history->listView();
    EXPECT_EQ(list.getCurSelStk(), std::nullopt);

    history->setHistoryViewOffset(20);
    list.responseList(106);
    settle();
    ASSERT_EQ(list.rows().size(), 20u);
    EXPECT_EQ(list.rows().front()->code, ownCodes(45)[20]);

    const int rowHeight = list.getRowHeight();
    const std::pair<double, int> under[] = {{rowHeight * 1.5, 0}, {rowHeight * 4.0 + 1, 3},
        {rowHeight * 21.0 - 1, 19}, {rowHeight * 21.0, -1}, {-rowHeight * 1.0, -1}};
    for (const auto& [y, row] : under)
        EXPECT_EQ(list.calcCurSel(y), row) << y;

    list.didSelectRow(NSIndexPath::indexPathForRow(3, 0));
    EXPECT_EQ(list.getCurSelStk(), ownCodes(45)[23]);
    ASSERT_NE(list.getCurSelRow(), nullptr);
    EXPECT_EQ(list.getCurSelRow()->name, list.rows()[3]->name);
}
