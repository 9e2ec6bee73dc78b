#include "Market/ViewController/KeypadController.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Foundation/TextCoding.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/QueryDataID.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Socket/ServerInfo.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/SoftwareInfomation.h"
#include "Protocol/MessageType.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextField.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

using namespace MessageType;

// The real home screen and keypad, the keypad opened by the home screen's "查询"; the other
// slots record what they were asked to show.
class KeypadSearch : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        UIKeyboard::reset();
        // Made with the test's engine, whose answers they hear.
        home = std::make_shared<OrvMainScreenController>();
        keypad = makeScreenIn<KeypadController>(ScreenId::Keypad);
        showAsHome(home);
        ASSERT_NO_FATAL_FAILURE(openKeypad());
    }
    void TearDown() override
    {
        UIKeyboard::reset();
        ScreensOverQuoteServer::TearDown();
    }
    void openKeypad()
    {
        headless.render();
        headless.tap(centreInWindow(*home->navigationItem().rightBarButtonItem()->customView()));
        RunLoop::main().advance(1);
        headless.render();
        ASSERT_EQ(host.nav->topViewController(), keypad.get());
        ASSERT_TRUE(UIKeyboard::shared().isShown());
        // The recently viewed list asked for on the way in.
        e->clearRequestQueue(true);
    }
    // Carries what the engine queued to the quote server and hands its answers to the engine;
    // the requests the server received.
    std::vector<QuoteRequest> exchangeQueued()
    {
        if (queued().empty())
            return {};
        const std::size_t before = server_.received().size();
        EXPECT_NO_FATAL_FAILURE(exchange());
        const std::vector<QuoteRequest> all = server_.received();
        return {all.begin() + std::ptrdiff_t(before), all.end()};
    }
    // Types the text a key at a time, each keystroke's requests carried and answered.
    std::vector<QuoteRequest> typeKeys(const std::string& text)
    {
        std::vector<QuoteRequest> sent;
        for (char key : text) {
            headless.typeText(std::string(1, key));
            for (QuoteRequest& request : exchangeQueued())
                sent.push_back(std::move(request));
        }
        RunLoop::main().advance(0.5);
        return sent;
    }
    void pressReturn()
    {
        headless.typeText("\n");
        RunLoop::main().advance(0.5);
    }
    const std::string& typed() const { return keypad->field().text(); }

    std::shared_ptr<OrvMainScreenController> home;
    std::shared_ptr<KeypadController> keypad;
};

void expectRequests(const std::vector<QuoteRequest>& received, const std::vector<Request>& expected)
{
    ASSERT_EQ(received.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(received[i].type, expected[i].type) << i;
        EXPECT_EQ(received[i].body, expected[i].body) << i;
    }
}

TEST_F(KeypadSearch, EachKeySearchesTheSixthOpensTheChartAndASeventhIsRefused)
{
    const std::vector<QuoteRequest> first = typeKeys("6");
    expectRequests(first, {{kSecurityStatic, text("6")}});
    // "6" starts several codes: the keypad lists them under "查询结果".
    EXPECT_EQ(
        keypad->table().dataSource()->titleForHeaderInSection(keypad->table(), 0), "查询结果");
    ASSERT_GE(e->queries().securityQueryData.size(), 2u);
    EXPECT_EQ(host.nav->topViewController(), keypad.get());
    EXPECT_FALSE(keypad->isWaiting());
    headless.render();
    saveScreenshotForReview("keypad-matches");

    const std::vector<QuoteRequest> rest = typeKeys("00000");
    expectRequests(rest,
        {{kSecurityStatic, text("60")}, {kSecurityStatic, text("600")},
            {kSecurityStatic, text("6000")}, {kSecurityStatic, text("60000")},
            {kSecurityStatic, text("600000")}});
    // The sixth character armed the auto-open: the exact code's static data opened the chart
    // from the home screen.
    EXPECT_EQ(opened(), int(ScreenId::StockChart));
    EXPECT_EQ(host.nav->viewControllers().size(), 2u);
    EXPECT_EQ(e->security().stk_code, "SH600000");
    EXPECT_EQ(manager().autoSwitchType, 0);
    const std::vector<QuoteRequest> chart = exchangeQueued();
    ASSERT_FALSE(chart.empty());
    EXPECT_EQ(chart[0].body, text("SH600000"));

    // Back on the keypad (emptied on the way in), a seventh key is refused.
    manager().popToRootView();
    ASSERT_NO_FATAL_FAILURE(openKeypad());
    EXPECT_EQ(typed(), "");
    typeKeys("60000");
    headless.typeText("0");
    e->clearRequestQueue(true);
    headless.typeText("1");
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(typed(), "600000");
}

TEST_F(KeypadSearch, DeletingTheLastCharacterAsksForTheRecentlyViewedList)
{
    EngineInternals::settings(*e).historystocklist = {"SH600519", "SZ000001"};
    typeKeys("6");
    headless.pressDelete();
    const std::vector<QuoteRequest> sent = exchangeQueued();
    expectRequests(sent,
        {{kQuoteList, body({le16(106), le16(0), le16(2), text("SH600519"), text("SZ000001")})}});
    EXPECT_EQ(
        keypad->table().dataSource()->titleForHeaderInSection(keypad->table(), 0), "最新浏览");
}

TEST_F(KeypadSearch, ReturnRunsAShortcutOrSendsTheExactCode)
{
    struct Case {
        const char* typed;
        std::optional<int> screen;  // the slot on top when not the keypad
        std::vector<Request> requests;
        int32_t autoSwitch;
    };
    const std::vector<Case> cases = {
        {"1", int(ScreenId::QuoteList), {{kQuoteList, list(11, 509, 9, 1, 0, 20)}}, 0},
        {"67", int(ScreenId::QuoteList), {{kQuoteList, list(25, 509, 1, 0, 0, 20)}}, 0},
        {"87", int(ScreenId::QuoteList), {{kQuoteList, list(25, 32, 25, 0, 0, 20)}}, 0},
        {"30", int(ScreenId::QuoteList), {{kQuoteList, list(105, 17, 9, 1, 0, 20)}}, 0},
        {"03", std::nullopt, {{kSecurityStatic, text("SH000001")}}, 1},
        {"04", std::nullopt, {{kSecurityStatic, text("SZ399001")}}, 1},
        {"68", std::nullopt, {}, 0},
        {"91", std::nullopt, {}, 0},
        {"88", std::nullopt, {{kSecurityStatic, text("88")}}, 1},
        {"bwp385", std::nullopt, {{2964, body({le16(0), le16(20)})}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeKeys(c.typed);
        pressReturn();
        EXPECT_FALSE(UIKeyboard::shared().isShown());
        if (c.screen)
            EXPECT_EQ(opened(), c.screen);
        else
            EXPECT_EQ(host.nav->topViewController(), keypad.get());
        // The shortcuts that leave return to the home screen first.
        EXPECT_EQ(host.nav->viewControllers().size(), 2u);
        // Six typed characters arm the auto-open before return is pressed.
        EXPECT_EQ(manager().autoSwitchType, c.autoSwitch);
        expectRequests(exchangeQueued(), c.requests);
        manager().autoSwitchType = 0;
        reset();
        ASSERT_NO_FATAL_FAILURE(openKeypad());
    }
}

Point centreOfRow(const UITableView& table, int row)
{
    const Rect rect = table.convertRect(
        table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)), nullptr);
    return {rect.x + rect.width / 3, rect.y + rect.height / 2};
}

TEST_F(KeypadSearch, AnExactCodeThatDoesNotFitItsFieldIsRefusedWhole)
{
    // Six Chinese characters are twelve bytes of GB18030: nothing is sent, rather than a cut code.
    headless.typeText("浦发银行股份");
    exchangeQueued();
    pressReturn();
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(manager().autoSwitchType, 1);  // armed by the sixth character, as typed

    // Four fit in eight bytes and go in GB18030.
    headless.tap(centreInWindow(keypad->field()));
    RunLoop::main().advance(0.5);
    keypad->field().setText("");
    headless.typeText("浦发银行");
    exchangeQueued();
    pressReturn();
    const std::optional<std::string> wire = TextCoding::utf8ToGB18030("浦发银行");
    ASSERT_TRUE(wire);
    expectRequests(exchangeQueued(), {{kSecurityStatic, text(*wire)}});
}

TEST_F(KeypadSearch, TheTableEndsAtTheKeyboardAndLandscapeHidesTheToolbar)
{
    const double keyboard = UIKeyboard::kPortraitHeight;
    EXPECT_EQ(keypad->table().frame(), (Rect{0, 0, 320, 480 - keyboard - 20 - 44}));
    EXPECT_FALSE(keypad->keyboardCloseButton().isHidden());
    EXPECT_FALSE(keypad->bottomToolbar().isHidden());
    saveScreenshotForReview("keypad-empty");

    // A keypad never shown hears the keyboard go as well.
    const auto unshown = std::make_shared<KeypadController>();
    headless.tap(centreInWindow(keypad->keyboardCloseButton()));
    RunLoop::main().advance(1);
    EXPECT_FALSE(unshown->isViewLoaded());
    EXPECT_FALSE(UIKeyboard::shared().isShown());
    EXPECT_TRUE(keypad->keyboardCloseButton().isHidden());
    EXPECT_EQ(keypad->table().frame(), (Rect{0, 0, 320, 480 - 64}));

    headless.rotate(UIInterfaceOrientation::LandscapeRight);
    RunLoop::main().advance(1);
    EXPECT_TRUE(keypad->bottomToolbar().isHidden());
    EXPECT_EQ(keypad->table().frame(), (Rect{0, 0, 480, 320 - 53}));
    headless.rotate(UIInterfaceOrientation::Portrait);
    RunLoop::main().advance(1);
    EXPECT_FALSE(keypad->bottomToolbar().isHidden());
    EXPECT_EQ(keypad->bottomToolbar().frame(), (Rect{0, 480 - 104, 320, 40}));
}

TEST_F(KeypadSearch, ARowsButtonAddsItToTheOwnStocksAndATapOpensItsChart)
{
    typeKeys("6");
    headless.render();
    ASSERT_GE(e->queries().securityQueryData.size(), 2u);
    const QueryDataID second = *e->queries().securityQueryData[1];
    UITableView& table = keypad->table();
    auto* cell = dynamic_cast<customerLabelCell*>(
        table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->leftLabel().text(), second.code);
    EXPECT_EQ(cell->rightLabel().text(), second.name);
    headless.tap(centreInWindow(cell->rightButton()));
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(e->isExistSelStock(second.code));
    cell = dynamic_cast<customerLabelCell*>(
        table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rightMemo().text(), "已加入");
    EXPECT_TRUE(cell->rightButton().isHidden());
    headless.render();
    saveScreenshotForReview("keypad-added");
    e->clearRequestQueue(true);

    const QueryDataID first = *e->queries().securityQueryData[0];
    headless.tap(centreOfRow(table, 0));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(e->security().stk_code, first.code);
    EXPECT_EQ(host.nav->viewControllers().size(), 2u);
    EXPECT_NE(host.nav->topViewController(), keypad.get());
    const std::vector<QuoteRequest> group = exchangeQueued();
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(group[0].type, kSecurityStatic);
    EXPECT_EQ(group[0].body, text(first.code));
}

// A security found by its code, from a row of matches or by its whole code typed, opens with no
// news mark: the mark of the list row opened before is not its own.
TEST_F(KeypadSearch, ASecurityFoundByItsCodeOpensWithNoNewsMark)
{
    const auto tapFirstMatch = [this] {
        typeKeys("6");
        headless.tap(centreOfRow(keypad->table(), 0));
        RunLoop::main().advance(0.5);
    };
    const auto typeWholeCode = [this] { typeKeys("600000"); };
    for (const auto& open :
        {std::function<void()>(tapFirstMatch), std::function<void()>(typeWholeCode)}) {
        manager().popToRootView();
        ASSERT_NO_FATAL_FAILURE(openKeypad());
        ScreenNavigator::active().memory().list_infoMine = true;
        open();
        EXPECT_NE(host.nav->topViewController(), keypad.get());
        EXPECT_FALSE(ScreenNavigator::active().memory().list_infoMine);
        e->clearRequestQueue(true);
    }
}

// The whole code typed, its static data slow to come: the user leaves the keypad meanwhile, for
// the home screen or on to the own stocks, and the late answer leaves him where he went.
TEST_F(KeypadSearch, AStaticAnswerAfterTheUserMovedOnLeavesHimWhereHeWent)
{
    struct Case {
        const char* name;
        bool onToOwnStocks;
        std::optional<int> screen;  // the slot on top, none for the home screen
    };
    const Case cases[] = {
        {"home", false, std::nullopt},
        {"own stocks", true, int(ScreenId::OwnStocks)},
    };
    // The user's home buttons: his own stocks first.
    EngineInternals::settings(*e).mainPageBtnNameArray = {"pdtStock.png"};
    EngineInternals::settings(*e).mainPageBtnTagArray = {5};
    home->setTopItems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeKeys("60000");
        headless.typeText("0");
        const std::vector<QuoteRequest> sent = carryToServer();
        ASSERT_EQ(typesOf(sent), std::vector<uint16_t>{kSecurityStatic});
        tapAndSettle(*keypad->navigationItem().rightBarButtonItem()->customView(), 1);  // "返回"
        if (c.onToOwnStocks)
            tapAndSettle(*home->topButtons()[0], 1);  // "我的自选"
        ASSERT_EQ(opened(), c.screen);
        const std::size_t depth = host.nav->viewControllers().size();

        ASSERT_NO_FATAL_FAILURE(handOnAnswers(1));
        settle();
        EXPECT_EQ(opened(), c.screen);
        EXPECT_EQ(host.nav->viewControllers().size(), depth);
        EXPECT_NE(e->security().stk_code, "SH600000");
        reset();
        ASSERT_NO_FATAL_FAILURE(openKeypad());
    }
}

// The pinyin initials of a name, typed in small letters, go in capitals and find the security:
// its row shows its code and name.
TEST_F(KeypadSearch, TypedInitialsListTheSecurityOfThatName)
{
    const std::vector<QuoteRequest> sent = typeKeys("zgpa");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().body, text("ZGPA"));
    headless.render();
    UITableView& table = keypad->table();
    ASSERT_EQ(table.numberOfRowsInSection(0), 1);
    const auto* cell = dynamic_cast<customerLabelCell*>(
        table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->leftLabel().text(), "SH601318");
    EXPECT_EQ(cell->rightLabel().text(), "中国平安");
    saveScreenshotForReview("keypad-initials");
}

std::shared_ptr<ServerInfo> server(const char* address, int port)
{
    auto info = std::make_shared<ServerInfo>();
    setFixedText(info->serverAddr, address);
    info->serverPort = port;
    return info;
}

// The service screen presented by its code, over a server in use and two stored ones.
class ServerInformation : public KeypadSearch {
protected:
    SoftwareInfomation* presentServerInformation()
    {
        setFixedText(EngineInternals::network(*e).serverAddr, "127.0.0.1");
        EngineInternals::network(*e).serverPort = 8888;
        EngineInternals::network(*e).serverAddrlist = {
            server("10.0.0.1", 8001), server("10.0.0.2", 8002)};
        typeKeys("qzk472");
        pressReturn();
        RunLoop::main().advance(1);
        return dynamic_cast<SoftwareInfomation*>(host.nav->modalViewController());
    }
};

TEST_F(ServerInformation, TheServiceCodePresentsTheServersAndAStoredOneCanBeReplaced)
{
    SoftwareInfomation* info = presentServerInformation();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(queued().empty());
    ASSERT_GE(info->rows().size(), 4u);
    EXPECT_EQ(info->rows()[0], "当前服务器:\t 127.0.0.1:8888");
    EXPECT_EQ(info->rows()[info->rows().size() - 2], "10.0.0.1:8001");
    EXPECT_EQ(info->rows().back(), "10.0.0.2:8002");
    headless.render();
    saveScreenshotForReview("server-information");

    struct Case {
        const char* address;
        const char* port;
        std::vector<std::string> servers;  // the stored list afterwards
    };
    const std::vector<Case> cases = {
        {"10.0.0.9", "9009", {"10.0.0.2:8002", "10.0.0.9:9009"}},
        {"10.0.0.7", "0", {"10.0.0.2:8002", "10.0.0.9:9009"}},  // no port: refused
        {"", "9010", {"10.0.0.2:8002", "10.0.0.9:9009"}},       // no address: refused
        {"10.0.0.8", "80x", {"10.0.0.9:9009", "10.0.0.8:80"}},  // the leading number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address + std::string(" ") + c.port);
        headless.tap(centreOfRow(info->table(), int(info->rows().size()) - 2));
        RunLoop::main().advance(1);
        ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
        info->addressField().setText(c.address);
        info->portField().setText(c.port);
        headless.render();
        if (&c == &cases.front())
            saveScreenshotForReview("server-edit-dialog");
        headless.tap(centreInWindow(
            *UIAlertView::visibleAlerts().back()->buttonAtIndex(SoftwareInfomation::kSaveButton)));
        RunLoop::main().advance(1);
        std::vector<std::string> stored;
        for (const auto& kept : e->network().serverAddrlist)
            stored.push_back(std::string(fixedTextView(kept->serverAddr)) + ":" +
                std::to_string(kept->serverPort));
        EXPECT_EQ(stored, c.servers);
        EXPECT_EQ(info->rows().back(), c.servers.back());
    }
    // What was saved is what a new start reads.
    EngineInternals::network(*e).serverAddrlist.clear();
    ASSERT_TRUE(e->loadRankServerInfo());
    ASSERT_EQ(e->network().serverAddrlist.size(), 2u);
    EXPECT_EQ(fixedTextView(e->network().serverAddrlist[1]->serverAddr), "10.0.0.8");

    // Five characters fill the port field; one may still be replaced or deleted.
    info->portField().setText("12345");
    EXPECT_FALSE(info->textFieldShouldChangeCharactersInRange(info->portField(), {5, 0}, "6"));
    EXPECT_TRUE(info->textFieldShouldChangeCharactersInRange(info->portField(), {4, 1}, "6"));
    EXPECT_TRUE(info->textFieldShouldChangeCharactersInRange(info->addressField(), {0, 0}, "host"));

    // "返回" along the foot of the screen takes the screen away.
    headless.tap({160, 458});
    RunLoop::main().advance(1);
    EXPECT_EQ(host.nav->modalViewController(), nullptr);
}

// The dialog shows the tapped server: saving it unchanged moves it to the end of the stored list
// (and of both arrays of the file), never replacing it with the server in use.
TEST_F(ServerInformation, TheEditDialogShowsTheTappedServer)
{
    SoftwareInfomation* info = presentServerInformation();
    ASSERT_NE(info, nullptr);
    headless.render();
    headless.tap(centreOfRow(info->table(), int(info->rows().size()) - 2));
    RunLoop::main().advance(1);
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(info->addressField().text(), "10.0.0.1");
    EXPECT_EQ(info->portField().text(), "8001");
    headless.render();
    headless.tap(centreInWindow(
        *UIAlertView::visibleAlerts().back()->buttonAtIndex(SoftwareInfomation::kSaveButton)));
    RunLoop::main().advance(1);

    const PlistValue file = stored("RankServerInfo.plist");
    ASSERT_NE(file["RankSvrAddress"].array(), nullptr);
    ASSERT_NE(file["RankSvrPort"].array(), nullptr);
    const PlistValue::Array addresses = *file["RankSvrAddress"].array();
    const PlistValue::Array ports = *file["RankSvrPort"].array();
    ASSERT_EQ(addresses.size(), 2u);
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(addresses[0].stringValue(), "10.0.0.2");
    EXPECT_EQ(addresses[1].stringValue(), "10.0.0.1");
    EXPECT_EQ(ports[1].intValue(), 8001);
    EXPECT_EQ(info->rows().back(), "10.0.0.1:8001");

    // A port out of range is refused and the stored list stays.
    headless.tap(centreOfRow(info->table(), int(info->rows().size()) - 1));
    RunLoop::main().advance(1);
    info->portField().setText("65536");
    headless.tap(centreInWindow(
        *UIAlertView::visibleAlerts().back()->buttonAtIndex(SoftwareInfomation::kSaveButton)));
    RunLoop::main().advance(1);
    EXPECT_EQ(e->network().serverAddrlist.back()->serverPort, 8001);
}

TEST_F(KeypadSearch, TheFunctionMenuLeavesForTheHomeScreenFirst)
{
    struct Case {
        int cell;
        int screen;
    };
    for (const Case& c : {Case{0, int(ScreenId::WebPage)}, Case{1, int(ScreenId::WebPage)},
             Case{2, int(ScreenId::Recommend)}, Case{3, int(ScreenId::SystemSettings)}}) {
        SCOPED_TRACE(c.cell);
        keypad->menuItemClick(keypad->functionMenu().get(), c.cell);
        RunLoop::main().advance(1);
        EXPECT_EQ(opened(), c.screen);
        EXPECT_EQ(host.nav->viewControllers().size(), 2u);
        reset();
        ASSERT_NO_FATAL_FAILURE(openKeypad());
    }
    // With the keyboard closed, "更多" shows the menu over the toolbar.
    headless.tap(centreInWindow(keypad->keyboardCloseButton()));
    RunLoop::main().advance(1);
    keypad->doPopMenuMore();
    RunLoop::main().advance(1);
    headless.render();
    EXPECT_LT(keypad->functionMenu()->frame().y, keypad->bottomToolbar().frame().y);
    saveScreenshotForReview("keypad-menu");
}

}  // namespace
