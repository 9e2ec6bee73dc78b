/*
 * Drives the screen navigator against recording screens and a local quote server, and checks which
 * screen ends on top, how it was configured and which request bytes reach the server. Most tests
 * are tables walked row by row: reset, jump, compare the navigation stack, then carry the queued
 * blocks to the server and compare types and bodies in order. Stack, queue and engine are shared
 * by the rows of a test, so each row starts with reset(), and state a row needs is set after it.
 * Web page tests compare the loaded address and title instead, with host names put into the shared
 * configuration for the length of the test.
 */
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/ViewController/MinuteDPViewController.h"

#include "Foundation/Config.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserPower.h"
#include "e2e/FuturesCategories.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

// Adds a known security type to the base fixture's clean start, because the requests for a quote
// detail depend on that type.
class ScreenJumps : public ScreensOverQuoteServer {
protected:
    // Hides the base reset() rather than overriding it, as that one is not virtual; only calls
    // made from this fixture's tests get the security type as well. Other engine state a row
    // changes, such as selfselstocklist or isShowLoginFirst, is not put back here.
    void reset()
    {
        ScreensOverQuoteServer::reset();
        // One row sets the type to 0 to get the index requests; without this line that value would
        // carry over into the rows after it.
        EngineInternals::security(*e).stk_type = kStock;
    }
    static constexpr int32_t kStock = 3;
};

// Each row runs one jump from the home screen and checks four things: the slot on top, the calls
// the screen recorded, the number of queued blocks, and the requests as the server received them.
// Bodies are compared byte for byte, so list(105, 17, 1, 0, 0, 20) stands for 69 00 11 00 01 00 00
// 00 14 00.
TEST_F(ScreenJumps, EachJumpOpensItsScreenAndSendsItsFirstRequestsInOrder)
{
    struct Case {
        const char* name;
        // Runs only after the row's reset(), so engine state set inside the lambda survives until
        // the jump reads it.
        std::function<void(ScreenNavigator&)> jump;
        std::optional<int> screen;  // slot on top afterwards; nothing: the stack is unchanged
        // Calls the opened screen recorded, in order. They are compared only when a screen is
        // expected.
        std::vector<std::string> configuration;
        // One block can hold several packets: the attention row queues 1 block that carries both
        // 2962 and 2960. A row with 0 blocks must list no requests.
        std::size_t blocks;  // how many sends the requests go out in
        std::vector<Request> requests;
    };
    // Lambdas in the table capture this by reference and run later in the loop, so it has to be
    // declared before the table and live as long.
    const std::string code = "SH600000";
    const Case cases[] = {
        {"sector monitor", [](auto& s) { s.jumpToBKJC(); }, 2, {"list:105", "reset:1", "menu:1002"},
            1, {{2955, list(105, 17, 1, 0, 0, 20)}}},
        {"stage statistics", [](auto& s) { s.jumpToJDTJ(); }, 2, {"list:0", "reset:1", "menu:1010"},
            1, {{2955, list(0, 1025, 5, 0, 0, 20)}}},
        {"history", [](auto& s) { s.jumpToHistory(); }, 3, {"reset:1"}, 0, {}},
        {"decision system", [](auto& s) { s.jumpToDecisionSystem(); }, 25, {"view:1024"}, 1,
            {{2949, {}}}},
        {"global market", [](auto& s) { s.jumpToGlobalMarket(); }, 25, {"view:1025"}, 0, {}},
        {"indexes", [](auto& s) { s.jumpToDPIndex(); }, 2, {"list:101", "reset:1", "menu:1003"}, 1,
            {{2955, list(101, 233, 0, 0, 0, 20)}}},
        {"settings", [](auto& s) { s.jumpToSystemSettings(3); }, 4, {"n:3"}, 0, {}},
        {"five-minute gainers", [](auto& s) { s.jumpToZDF5Min(7); }, 2,
            {"list:7", "reset:1", "menu:1020"}, 1, {{2955, list(7, 32, 25, 0, 0, 20)}}},
        {"attention", [&](auto& s) { s.jumpToStockAttention(code); }, 32, {}, 1,
            {{2962, body({text(code), le16(26)})}, {2960, body({text(code), le16(26)})}}},
        {"index analysis", [](auto& s) { s.jumpToIndexAnalysis("SH000001"); }, 15, {}, 1,
            {{2929, body({Bytes{'S', 'H'}, u8(1), le16(0), le16(30)})}}},
        {"quote detail, nothing held", [&](auto& s) { s.jumpToPanKou(code); }, 12, {}, 1,
            {{2939, text(code)}, {2203, text(code)},
                {2941, body({text(code), le32(-1), le16(-20)})}}},
        {"quote detail of an index",
            [&](auto& s) {
                // Set inside the jump because reset() has just put kStock back. With type 0 the
                // same jump sends an additional 2206 between 2939 and 2203.
                EngineInternals::security(*e).stk_type = 0;
                s.jumpToPanKou(code);
            },
            12, {}, 1,
            {{2939, text(code)}, {2206, text(code)}, {2203, text(code)},
                {2941, body({text(code), le32(-1), le16(-20)})}}},
        {"commentary", [](auto& s) { s.jumpToStockRealInfo("SH000001"); }, 11, {}, 1,
            {{2602, body({text("SH000001"), le16(0), le16(0), le16(10)})}}},
        {"recommend", [](auto& s) { s.jumpToRecommand(); }, 7, {}, 0, {}},
        {"global indexes", [](auto& s) { s.jumpToGlobalIndex(); }, 2,
            {"list:102", "reset:1", "menu:1005"}, 1, {{2955, list(102, 17, 0, 0, 0, 20)}}},
        {"open funds", [](auto& s) { s.jumpToOpenFund(); }, 13, {"menu:1022", "reset:1"}, 1,
            {{2300, body({u8(9), u8(0), le16(0), le16(20)})}}},
        {"foreign exchange", [](auto& s) { s.jumpToForeignCharge(); }, 2,
            {"list:104", "reset:1", "menu:1011"}, 1, {{2955, list(104, 17, 1, 0, 0, 20)}}},
        {"Hong Kong", [](auto& s) { s.jumpToHKStock(); }, 2, {"list:30", "reset:1", "menu:1008"}, 1,
            {{2955, list(30, 17, 0, 0, 0, 20)}}},
        {"renminbi rates", [](auto& s) { s.jumpToRMBRate(); }, 2, {"menu:1012"}, 1,
            {{2500, u8(0)}}},
        {"foreign futures", [](auto& s) { s.jumpToForeignFutures(); }, 2,
            {"list:103", "reset:1", "menu:1013"}, 1, {{2955, list(103, 509, 1, 0, 0, 20)}}},
        {"bonds", [](auto& s) { s.jumpToBounds(); }, 2, {"list:13", "reset:1", "menu:1004"}, 1,
            {{2955, list(13, 17, 1, 0, 0, 20)}}},
        {"ranking", [](auto& s) { s.loadZDPH(0, 3, 1); }, 2, {"list:0", "reset:1", "menu:1001"}, 1,
            {{2955, list(0, 509, 3, 1, 0, 20)}}},
        {"keypad search", [](auto& s) { s.findStock(); }, 6, {}, 0, {}},
        {"home", [this](auto&) { caller().doChangeHomePage(); }, std::nullopt, {}, 0, {}},
        {"rank view", [](auto& s) { s.doChangeRankView(); }, 2, {"list:0", "reset:1", "menu:1001"},
            1, {{2955, list(0, 509, 1, 0, 0, 20)}}},
        {"own stocks",
            [&](auto& s) {
                // The held code travels in the request itself: list 107, field mask 509, count 1,
                // then the code with its length in front, giving 6B 00 FD 01 01 00 08 00 and the
                // eight letters and digits of SH600000.
                EngineInternals::settings(*e).selfselstocklist = {code};
                s.doChangeSelfSelView();
            },
            5, {"reset:1"}, 1, {{2955, body({le16(107), le16(509), le16(1), text(code)})}}},
        {"futures category",
            [&](auto& s) {
                // The name decides the list id in the request: this category goes out as 101,
                // while 大连商品 goes out as 200 in the next test.
                holdFuturesCategories(*e, "上海期货");
                s.jumpToFutures("上海期货");
            },
            23, {"reset:1", "reset:1"}, 1,
            {{2938, body({le16(101), u8(0), u8(1), le16(0), le16(20)})}}},
        {"futures category not held",
            [&](auto& s) {
                // The same categories are held as in the row before, but another name is asked
                // for; the jump must then leave the stack alone and queue nothing.
                holdFuturesCategories(*e, "上海期货");
                s.jumpToFutures("郑州商品");
            },
            std::nullopt, {}, 0, {}},
        {"security query", [](auto& s) { s.securityQuery(); }, 6, {}, 0, {}},
        {"login first without a user name",
            [&](auto& s) {
                // The flag is raised after reset() and before the call that is expected to open
                // slot 21.
                EngineInternals::network(*e).isShowLoginFirst = true;
                s.showLoginFirstEntryMinView();
            },
            21, {}, 0, {}},
        {"DDE without the right", [](auto& s) { s.jumpToDDE(); }, 27, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.jump(ScreenNavigator::active());
        EXPECT_EQ(opened(), c.screen);
        // opened() gives -1 for a top screen that is in no slot, so the sign is checked before the
        // number is used as an index.
        if (c.screen && *c.screen >= 0) {
            EXPECT_EQ(screens[std::size_t(*c.screen)]->calls, c.configuration);
        }
        // Has to come before carryToServer(), which empties the queue.
        EXPECT_EQ(queued().size(), c.blocks);
        // Carrying waits until the server has as many new requests as there were packets in the
        // blocks, for at most five seconds. Rows without blocks skip it and compare against an
        // empty list.
        const std::vector<QuoteRequest> received =
            c.blocks > 0 ? carryToServer() : std::vector<QuoteRequest>{};
        EXPECT_EQ(received.size(), c.requests.size());
        // The size check above does not stop the test, so the loop ends at the shorter list to
        // stay in range when the counts differ.
        for (std::size_t i = 0; i < std::min(received.size(), c.requests.size()); ++i) {
            EXPECT_EQ(received[i].type, c.requests[i].type) << i;
            EXPECT_EQ(received[i].body, c.requests[i].body) << i;
        }
    }
}

// A jump to a screen lower in the stack pops back to it instead of pushing it again. The stack
// grows to home, futures, settings and recommend, then shrinks to 3 and to 2 as the two older
// screens are uncovered.
TEST_F(ScreenJumps, ScreensAlreadyOnTheStackAreUncoveredAndKeepTheirConfiguration)
{
    holdFuturesCategories(*e, "上海期货");
    ScreenNavigator::active().jumpToFutures("大连商品");
    ScreenNavigator::active().jumpToSystemSettings(1);
    ScreenNavigator::active().jumpToRecommand();
    // Drops the calls from the first opening, so that what is found later comes from the second
    // jumps alone.
    screens[4]->calls.clear();
    screens[23]->calls.clear();

    ScreenNavigator::active().jumpToSystemSettings(2);
    EXPECT_EQ(opened(), 4);
    // The second jump passes 2, yet the screen records no new call and so keeps the 1 it was
    // opened with.
    EXPECT_TRUE(screens[4]->calls.empty());
    EXPECT_EQ(host.nav->viewControllers().size(), 3u);
    // The first futures jump queued its own request; clearing it leaves just the one from the
    // repeated jump to be counted below.
    e->clearRequestQueue(true);
    ScreenNavigator::active().jumpToFutures("大连商品");
    EXPECT_EQ(opened(), 23);
    // An uncovered futures screen is reset once and reloaded, whereas a freshly opened one records
    // reset:1 twice.
    EXPECT_EQ(screens[23]->calls, (std::vector<std::string>{"reset:1", "reload"}));
    EXPECT_EQ(host.nav->viewControllers().size(), 2u);
    const std::vector<QuoteRequest> received = carryToServer();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, body({le16(200), u8(0), u8(1), le16(0), le16(20)}));
}

// Calls the chart's page change directly, without pushing the chart on the stack. Every page given
// a code must set savDistance, even Level2, F10 and Information, which send nothing; an empty code
// must neither set it nor send.
TEST_F(ScreenJumps, EachPageSendsItsGroupAndStampsTheRefreshTime)
{
    struct Case {
        ChartPage page;
        const char* code;
        // Adds request 2957 to a minute page: second in the group for a stock, third for an index.
        bool infoMine;
        std::vector<Request> requests;  // one group, in order
    };
    const std::string s = "SH600000", dp = "SZ399001", hk = "HK000001", f = "SF000001";
    // Used by both stock minute rows. The -1 goes out as FF FF FF FF and the -14 as F2 FF, the low
    // byte first.
    const Bytes ticks14 = body({text(s), le32(-1), le16(-14)});
    const Case cases[] = {
        {ChartPage::StockMinute, "SH600000", true,
            {{2939, text(s)}, {2957, body({text(s), le32(0)})}, {2203, text(s)}, {2204, text(s)},
                {2941, ticks14}, {2201, body({text(s), le32(0)})}}},
        {ChartPage::StockMinute, "SH600000", false,
            {{2939, text(s)}, {2203, text(s)}, {2204, text(s)}, {2941, ticks14},
                {2201, body({text(s), le32(0)})}}},
        {ChartPage::IndexMinute, "SZ399001", true,
            {{2939, text(dp)}, {2203, text(dp)}, {2957, body({text(dp), le32(0)})},
                {2206, text(dp)}, {2201, body({text(dp), le32(0)})},
                {2965, body({text(dp), le16(0)})}}},
        {ChartPage::IndexMinute, "HK000001", false,
            {{2939, text(hk)}, {2203, text(hk)}, {2201, body({text(hk), le32(0)})}}},
        {ChartPage::StockKLine, "SH600000", false,
            {{2939, text(s)}, {2203, text(s)}, {2944, body({text(s), u8(7), le32(0), le16(150)})}}},
        {ChartPage::FuturesMinute, "SF000001", false,
            {{2939, text(f)}, {2940, text(f)}, {2942, body({text(f), le16(0)})}}},
        {ChartPage::FuturesKLine, "SF000001", false,
            {{2939, text(f)}, {2940, text(f)}, {2944, body({text(f), u8(7), le32(0), le16(150)})}}},
        {ChartPage::FuturesTicks, "SF000001", false,
            {{2939, text(f)}, {2941, body({text(f), le32(-1), le16(-21)})}}},
        {ChartPage::Level2, "SH600000", false, {}},
        {ChartPage::F10, "SH600000", false, {}},
        {ChartPage::Information, "SH600000", false, {}},
    };
    // The index chart fills every page with the page's own group.
    const auto chart = makeScreenIn<MinuteDPViewController>(ScreenId::IndexChart);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << int(c.page) << " " << c.code);
        reset();
        ScreenNavigator::active().memory().list_infoMine = c.infoMine;
        // Zeroed for each row, since a value left by the row before would satisfy the check after
        // the call.
        chart->savDistance = 0;
        chart->refreshDataByChangePage(c.page, c.code);
        EXPECT_NE(chart->savDistance, 0u);
        // A page's whole group goes out as a single block, however many requests it has.
        EXPECT_EQ(queued().size(), c.requests.empty() ? 0u : 1u);
        // Answers are brought back through the dispatch as well, so none is left over to mix into
        // the next row's exchange.
        const std::vector<QuoteRequest> received =
            c.requests.empty() ? std::vector<QuoteRequest>{} : exchangedRequests();
        EXPECT_EQ(received.size(), c.requests.size());
        for (std::size_t i = 0; i < std::min(received.size(), c.requests.size()); ++i) {
            EXPECT_EQ(received[i].type, c.requests[i].type) << i;
            EXPECT_EQ(received[i].body, c.requests[i].body) << i;
        }
    }
    // No reset() is needed here, as the last row of the table queues nothing.
    chart->savDistance = 0;
    chart->refreshDataByChangePage(ChartPage::StockMinute, "");
    EXPECT_EQ(chart->savDistance, 0u);
    EXPECT_TRUE(queued().empty());
}

// Each page index has its own address, host and title. Indexes outside the known pages, and codes
// that do not fit, must open nothing.
TEST_F(ScreenJumps, WebPagesOpenTheirAddressesOnTheConfiguredHostsUnderTheirTitles)
{
    Config::Instance().set(Config::NewsHost, {"news.test"});
    Config::Instance().set(Config::CommunityHost, {"club.test"});
    Config::Instance().set(Config::PaymentHost, {"pay.test"});
    // Holds characters with a meaning in a query string. Page 8 must encode them, & as %26, = as
    // %3D and the space as %20, so that the name stays one parameter.
    setFixedText(EngineInternals::account(*e).reg_username, "neo&a=b c");
    // Ends up in the title of page 4 after F10, as the product list title set below does for page
    // 6.
    EngineInternals::security(*e).stk_name = "浦发银行";
    EngineInternals::futuresProducts(*e).prodcutListTile = "上海期货";
    struct Case {
        int index;
        // Pages 3 and 6 put letters in upper case, so sh600000 becomes SH/600000 and cu1012
        // becomes CU1012; page 4 in style 1 keeps sh as given.
        std::string code;
        // Chooses between two addresses for the same page, as the paired rows for pages 0 and 4
        // show.
        int f10Index;
        std::string address;  // empty: nothing opens
        std::string title;
    };
    const Case cases[] = {
        {0, "", 1, "http://news.test/wap/news/news/gaoduan/index_qh.html", "精品资讯"},
        {0, "", 0, "http://news.test/wap/html/1/market/index.html", "精品资讯"},
        {1, "", 1, "http://club.test/market/index/?u=neo&m=&p=ab12", "社区"},
        {2, "", 1, "http://news.test/wap/html/1/market/zbxw/1.html", "专家直播"},
        {3, "sh600000", 1, "http://news.test/wap/news/stock/SH/600000/index_gaoduan.html", "资讯"},
        {4, "sh600000", 1, "http://news.test/wap/news/stock/sh/600000/trader-index.html",
            "F10浦发银行"},
        {4, "SH600000", 0, "http://news.test/wap/html/1/stock/SH/600000/index.html", "F10浦发银行"},
        {5, "", 1, "http://news.test/wap/html/1/market/indexqhtouch.html", "资讯"},
        {6, "cu1012", 1, "http://news.test/wap/html/1/spsc/CU1012/1.html", "F10上海期货"},
        {7, "", 1, "http://news.test/wap/1/intro/qhvs/v1.0/index_iphone.html", "功能简介"},
        {8, "", 1, "http://pay.test/mpayx.jsp?a=neo%26a%3Db%20c", "充值"},
        {9, "", 1, "http://club.test/market/register/from/7001", "用户注册"},
        {10, "", 1, "http://club.test/market/changepwd", "修改密码"},
        {11, "", 1, "http://news.test/wap/news/ztjk/index.html", "主题监控"},
        {6, "", 1, "", ""},
        {12, "", 1, "", ""},
        {-1, "", 1, "", ""},
        // Codes become part of the path: only a prefix and letters or digits after it are taken.
        {3, "SH", 1, "", ""},
        {3, "SH/../../admin", 1, "", ""},
        {4, "", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.index << " " << c.code);
        reset();
        // reset() clears the recorded calls but not the loaded addresses, which would otherwise
        // pile up from row to row.
        webPage->loaded.clear();
        EngineInternals::settings(*e).nF10InfoIndex = c.f10Index;
        ScreenNavigator::active().jumpToBrowser(c.index, c.code);
        if (c.address.empty()) {
            EXPECT_EQ(opened(), std::nullopt);
            EXPECT_TRUE(webPage->loaded.empty());
            continue;
        }
        EXPECT_EQ(opened(), int(ScreenId::WebPage));
        // Comparing the whole list also proves that the page was loaded exactly once.
        EXPECT_EQ(webPage->loaded, std::vector<std::string>{c.address});
        EXPECT_EQ(webPage->titleC->titleStr(), c.title);
    }
    // The configuration is a shared instance, so the test hosts would outlast this test. Failed
    // expectations do not return early, so this line is still reached after them.
    Config::Instance().reset();
}

// The same jump is made twice, first without the right and then with it. The first opens a web
// page and queues nothing; the second opens the quote list and sends one list request.
TEST_F(ScreenJumps, DDEOpensItsListWithTheRightAndThePaidPageWithout)
{
    Config::Instance().set(Config::NewsHost, {"news.test"});
    ScreenNavigator::active().jumpToDDE();
    EXPECT_EQ(opened(), int(ScreenId::WebPage));
    EXPECT_EQ(webPage->loaded, std::vector<std::string>{"http://news.test/wap/html/1/f/dde.html"});
    EXPECT_EQ(webPage->titleC->titleStr(), "收费功能");
    EXPECT_TRUE(queued().empty());
    Config::Instance().reset();

    // Takes the paid page off the stack and clears the recorded calls before the second jump.
    reset();
    auto rights = std::make_shared<UserPower>();
    // Bit 12 of the mask, the value 4096, goes together with entry 12 of the power list below.
    rights->login_power = uint64_t{1} << 12;
    UserPowerItem unlimited;
    unlimited.endyaer = 2000;  // no end date
    // Thirteen entries give indexes 0 to 12, so the entry for bit 12 exists.
    rights->powerlist.resize(13, unlimited);
    EngineInternals::account(*e).userpower = rights;
    ScreenNavigator::active().jumpToDDE();
    EXPECT_EQ(opened(), int(ScreenId::QuoteList));
    EXPECT_EQ(screens[2]->calls, (std::vector<std::string>{"list:11", "reset:1", "menu:1009"}));
    const std::vector<QuoteRequest> received = carryToServer();
    ASSERT_EQ(received.size(), 1u);
    // The screen is configured with list 11, but the request carries 0 as its list id. Field mask
    // 2177 is 0x0881 and goes out as 81 08.
    EXPECT_EQ(received[0].body, list(0, 2177, 10, 0, 0, 20));
}

}  // namespace

namespace {

// The information page of a security, by the F10 style; codes that are no security code open
// nothing, so outside text never steers the path.
TEST_F(ScreenJumps, TheSecurityInformationPageFollowsTheF10Style)
{
    Config::Instance().set(Config::NewsHost, {"news.test"});
    struct Case {
        std::string code;
        // Style 0 leads to the tide page and style 1 to the index_gaoduan page; both put the
        // prefix in the path in upper case.
        int f10Index;
        std::string address;  // empty: nothing opens
    };
    const Case cases[] = {
        {"sh600000", 0, "http://news.test/wap/html/1/stock/SH/600000/news/tide.html"},
        {"SZ000001", 1, "http://news.test/wap/news/stock/SZ/000001/index_gaoduan.html"},
        {"SH/../x", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        reset();
        webPage->loaded.clear();
        EngineInternals::settings(*e).nF10InfoIndex = c.f10Index;
        // Called directly rather than through jumpToBrowser(), and so the title differs: 信息浏览
        // here, 资讯 for page 3 there, though style 1 has the same form of address.
        WebPages::showSecurityInformation(c.code);
        if (c.address.empty()) {
            EXPECT_EQ(opened(), std::nullopt);
            continue;
        }
        EXPECT_EQ(opened(), int(ScreenId::WebPage));
        EXPECT_EQ(webPage->loaded, std::vector<std::string>{c.address});
        EXPECT_EQ(webPage->titleC->titleStr(), "信息浏览");
    }
    Config::Instance().reset();
}

}  // namespace
