/*
 * Checks the frame that market screens share: the bottom toolbar, the function menu that slides
 * over the screen, and the greeting, login pair and search button in the navigation bar.
 * ChromeScreen builds all of it and stands in the stock chart's slot, while the screens it leads
 * to are recording ones, so a test taps and then asks which screen opened and which calls it
 * received. Movements take run loop time, so the tests advance the loop before they read frames or
 * the screen on top.
 */
#include "Market/CustomClasses/ViewBaseController.h"

#include "Market/DataProvider/Account/AccountState.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISegmentedControl.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The 64 points are the bars above the content: the navigation bar ends at y 64 on a screen 480
// high, which leaves 416. The toolbar takes the last 40 of them, from 376.
constexpr double kBelowBars = 480 - 64;
constexpr double kToolbarHeight = 40;

// A drawn view that fills the screen above the toolbar.
class ChartArea : public ViewBase {
public:
    using ViewBase::ViewBase;
};

// A market screen with the whole chrome: greeting and search button in the navigation bar, the
// bottom toolbar and its function menu.
class ChromeScreen : public RecordingScreen {
public:
    // The toolbar object has to exist before loadToolbar2() gives it its items. The drawn view
    // stops where the toolbar begins, so a tap on one does not land on the other.
    void loadSelfView() override
    {
        setView(std::make_shared<UIView>(Rect{0, 0, 320, kBelowBars}));
        bView = std::make_shared<ChartArea>(Rect{0, 0, 320, kBelowBars - kToolbarHeight}, this);
        view()->addSubview(bView);
        toolbar2 =
            std::make_shared<UIToolbar>(Rect{0, kBelowBars - kToolbarHeight, 320, kToolbarHeight});
        view()->addSubview(toolbar2);
        loadToolbar2();
        loadMenuItem();
        showLeftNavCustomView(true);
        showNavRightBtn();
    }
    // Notes the tag instead of acting on it, so a test can tell which button reached the screen
    // and in what order.
    void btnAction(UIControl& sender) override
    {
        calls.push_back("button:" + std::to_string(sender.tag()));
    }
    UIToolbar& toolbar() { return *toolbar2; }
};

class ScreenChrome : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        // Hour and name are set before the screen is opened, because the greeting is put together
        // while its view loads.
        at(9);
        setFixedText(EngineInternals::account(*e).reg_username, "neo");
        // The same object goes into both tables: the manager opens screens from its own, and the
        // tests look up recorded calls in the fixture's.
        screens[std::size_t(ScreenId::StockChart)] = chrome;
        manager().view_array[std::size_t(ScreenId::StockChart)] = chrome;
        showInWindow();
        manager().switchCurView(ScreenId::StockChart, std::nullopt, false);
        RunLoop::main().advance(1);
        headless.render();
    }
    // The chrome screen on top: uncovered when on the stack, else opened.
    void showChrome()
    {
        // Popping succeeds only when the screen is already on the stack; otherwise, as after a
        // return to the home screen, it is opened again.
        if (!manager().popViewEx(false, ScreenId::StockChart))
            manager().switchCurView(ScreenId::StockChart, std::nullopt, false);
        RunLoop::main().advance(1);
        headless.render();
    }
    // The tag doubles as the index into the items, which holds because the toolbar numbers them
    // from 0 in order.
    void tapToolbarItem(int tag)
    {
        tapAndSettle(*chrome->toolbar().items()[std::size_t(tag)]->view());
    }
    // The menu is moved rather than judged by a hidden flag, so its position tells its state: 445
    // when put away, 284 when slid up.
    double menuY() const { return chrome->functionMenu()->frame().y; }
    // With the login pair in place the custom view is no label, the cast gives null and "(none)"
    // comes back, so a comparison fails readably. The left bar item itself must exist.
    std::string greetingText()
    {
        auto* label = dynamic_cast<UILabel*>(
            chrome->navigationItem().leftBarButtonItem()->customView().get());
        return label != nullptr ? label->text() : "(none)";
    }

    std::shared_ptr<ChromeScreen> chrome = std::make_shared<ChromeScreen>();
};

// A sixth of 320 points is 53.3, and the items get the whole number 53. The last item works as a
// toggle: the first tap brings the menu up, the second sends it back.
TEST_F(ScreenChrome, ToolbarHasFiveItemsASixthOfTheScreenWideAndMoreSlidesTheMenuUpAndDown)
{
    const auto& items = chrome->toolbar().items();
    ASSERT_EQ(items.size(), 5u);
    const std::vector<std::string> titles = {"首页", "排行", "资讯", "交易", "更多"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->title(), titles[i]);
        EXPECT_EQ(items[i]->tag(), int(i));
        EXPECT_EQ(items[i]->width(), 53);
    }
    EXPECT_EQ(menuY(), 445);
    saveScreenshotForReview("screen-chrome-menu-hidden");

    tapToolbarItem(4);
    EXPECT_EQ(menuY(), 284);
    saveScreenshotForReview("screen-chrome-menu-shown");

    tapToolbarItem(4);
    EXPECT_EQ(menuY(), 445);
}

TEST_F(ScreenChrome, NavigationBarShowsTheGreetingAndTheSearchButton)
{
    EXPECT_EQ(greetingText(), "neo 上午好!");
    auto* search = dynamic_cast<UISegmentedControl*>(
        chrome->navigationItem().rightBarButtonItem()->customView().get());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->titleForSegmentAtIndex(0), "查询");
    EXPECT_TRUE(search->isMomentary());

    // Both sit in the navigation bar on screen, the greeting left of the title, the button right.
    const UIView* greeting = chrome->navigationItem().leftBarButtonItem()->customView().get();
    // Being attached to a window shows that the views are really in the bar; only then do the
    // converted frames mean anything. The bar spans y 20 to 64.
    ASSERT_NE(greeting->window(), nullptr);
    ASSERT_NE(search->window(), nullptr);
    const Rect left = greeting->convertRect(greeting->bounds(), nullptr);
    const Rect right = search->convertRect(search->bounds(), nullptr);
    EXPECT_GE(left.y, 20);
    EXPECT_LE(left.y + left.height, 64);
    EXPECT_LT(left.x + left.width, right.x);
    EXPECT_LE(right.x + right.width, 320);
    saveScreenshotForReview("screen-chrome-navigation-bar");

    tapAndSettle(*search);
    EXPECT_EQ(opened(), int(ScreenId::Keypad));
    // The keypad opens without any configuring call having been recorded.
    EXPECT_EQ(screens[std::size_t(ScreenId::Keypad)]->calls, std::vector<std::string>{});
}

TEST_F(ScreenChrome, LoginAndRegistrationPairSendsTheButtonsToTheScreen)
{
    chrome->showLeftNavCustomView(false);
    RunLoop::main().advance(1);
    headless.render();
    saveScreenshotForReview("screen-chrome-login-pair");
    const UIView* pair = chrome->navigationItem().leftBarButtonItem()->customView().get();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->frame().size(), (Size{105, 32}));
    ASSERT_EQ(pair->subviews().size(), 2u);
    // The taps go through in subview order, so the tags recorded also tell that login, the first
    // button, is 1 and registration is 2.
    for (const auto& button : pair->subviews())
        tapAndSettle(*button);
    EXPECT_EQ(chrome->calls, (std::vector<std::string>{"button:1", "button:2"}));
    auto* login = dynamic_cast<UIButton*>(pair->subviews()[0].get());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->titleForState(UIControlStateNormal), "登录");
}

TEST_F(ScreenChrome, GreetingFollowsTheLocalHourAndShowsAnEmptyNameAsASpace)
{
    struct Case {
        int hour;
        const char* name;
        std::string text;
    };
    // Hours 11 and 12 stand on either side of the change from morning to afternoon, and 0 and 23
    // are the ends of the day. With no name the greeting keeps a single leading space.
    const Case cases[] = {
        {0, "neo", "neo 上午好!"},
        {11, "neo", "neo 上午好!"},
        {12, "neo", "neo 下午好!"},
        {23, "neo", "neo 下午好!"},
        {9, "", " 上午好!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        at(c.hour);
        setFixedText(EngineInternals::account(*e).reg_username, c.name);
        // Asks for the greeting again after the hour and name have changed, so that the label is
        // made from the new values.
        chrome->showLeftNavCustomView(true);
        EXPECT_EQ(greetingText(), c.text);
    }
}

TEST_F(ScreenChrome, ToolbarItemsLeadWhereTheirRowsSay)
{
    // This item opens no screen, just a notice, which has to be dismissed before the next toolbar
    // tap.
    tapToolbarItem(3);
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(UIAlertView::visibleAlerts().front()->message(), "敬请期待！");
    UIAlertView::dismissAllVisibleAlerts();

    tapToolbarItem(2);
    EXPECT_EQ(opened(), int(ScreenId::WebPage));
    ASSERT_EQ(webPage->loaded.size(), 1u);
    EXPECT_EQ(webPage->titleC->titleStr(), "精品资讯");

    showChrome();
    // Starting from 1 makes the reset visible: the home item must bring the page number back to 0
    // as well as uncover the home screen.
    ScreenNavigator::active().memory().nMainScreenPageNumber = 1;
    tapToolbarItem(0);
    EXPECT_EQ(opened(), std::nullopt);
    EXPECT_EQ(ScreenNavigator::active().memory().nMainScreenPageNumber, 0);
}

TEST_F(ScreenChrome, MenuCellsOpenTheirScreensAndTheMenuHidesAfterEveryCell)
{
    struct Case {
        int index;
        std::optional<int> screen;
        std::vector<std::string> configuration;
    };
    // Each row gives the cell, the screen expected on top and the calls that screen must have
    // recorded. Cell 0 goes home, shown by no open screen; cell 5 leaves the chart on top; the
    // settings screen is configured with "n:0".
    const Case cases[] = {
        {0, std::nullopt, {}},
        {1, int(ScreenId::Recommend), {}},
        {2, int(ScreenId::SystemSettings), {"n:0"}},
        {5, int(ScreenId::StockChart), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        showChrome();
        chrome->showMenuView();
        RunLoop::main().advance(1);
        // Recordings pile up across rounds and while the chrome is shown, so they are cleared just
        // before the click; what remains was caused by this cell.
        for (auto& screen : screens)
            screen->calls.clear();
        chrome->menuItemClick(chrome->functionMenu().get(), c.index);
        RunLoop::main().advance(1);
        EXPECT_EQ(opened(), c.screen);
        if (c.screen) {
            EXPECT_EQ(screens[std::size_t(*c.screen)]->calls, c.configuration);
        }
        EXPECT_EQ(menuY(), 445);
    }
    // The menu's cells leave the home page number at 1, unlike the toolbar's home item, which sets
    // it to 0.
    EXPECT_EQ(ScreenNavigator::active().memory().nMainScreenPageNumber, 1);

    // Another menu's cell is not the screen's business.
    showChrome();
    chrome->showMenuView();
    RunLoop::main().advance(1);
    CustomMenuView other({0, 0, 10, 10}, nullptr);
    chrome->menuItemClick(&other, 1);
    RunLoop::main().advance(1);
    // Cell 1 of the screen's own menu would have opened the recommend screen and put the menu
    // away. Here the chart stays on top and the menu stays up at 284.
    EXPECT_EQ(opened(), int(ScreenId::StockChart));
    EXPECT_EQ(menuY(), 284);
}

TEST_F(ScreenChrome, ATapOnADrawnViewOrACellClosesTheMenu)
{
    chrome->showMenuView();
    RunLoop::main().advance(1);
    headless.render();
    tapAndSettle(*chrome->getView());
    EXPECT_EQ(menuY(), 445);

    // A real tap on the "推荐好友" cell reaches the screen after the menu's delay.
    chrome->showMenuView();
    RunLoop::main().advance(1);
    headless.render();
    const Rect menu =
        chrome->functionMenu()->convertRect(chrome->functionMenu()->bounds(), nullptr);
    headless.tap({menu.x + menu.width / 2, menu.y + menu.height / 2});
    RunLoop::main().advance(1);
    EXPECT_EQ(opened(), int(ScreenId::Recommend));
}

TEST_F(ScreenChrome, BackPopsAPushedScreenAndAsksBeforeLeavingFromTheRoot)
{
    // The chrome screen lies over the home screen, so going back simply uncovers it. The home
    // screen has nothing beneath it, so its back button asks first.
    chrome->backBtn();
    RunLoop::main().advance(1);
    EXPECT_EQ(opened(), std::nullopt);

    caller().backBtn();
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    // Holding a share keeps the question alive while its buttons are used, even once it has left
    // the list of visible alerts.
    std::shared_ptr<UIAlertView> question = UIAlertView::visibleAlerts().front();
    EXPECT_EQ(question->title(), "系统提示");
    EXPECT_EQ(question->message(), "您确定要退出系统么?");
    EXPECT_EQ(question->buttonTitleAtIndex(0), "确定");
    EXPECT_EQ(question->buttonTitleAtIndex(1), "取消");
    headless.render();
    saveScreenshotForReview("screen-chrome-exit-question");
    tapAndSettle(*question->buttonAtIndex(1));
    EXPECT_EQ(host.terminations, 0);
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());

    // The cancelled question is gone, so a new one is raised. Button 0 confirms, and the count
    // goes from 0 to 1.
    caller().backBtn();
    tapAndSettle(*UIAlertView::visibleAlerts().front()->buttonAtIndex(0));
    EXPECT_EQ(host.terminations, 1);
}

TEST_F(ScreenChrome, SegmentLabelsBecomeAtLeast120WideCentredInTheFont)
{
    UIView root({0, 0, 300, 40});
    auto narrow = std::make_shared<UILabel>(Rect{2, 3, 80, 20});
    auto wide = std::make_shared<UILabel>(Rect{0, 0, 150.7, 20});
    auto holder = std::make_shared<UIView>(Rect{0, 0, 200, 40});
    holder->addSubview(wide);
    root.addSubview(narrow);
    root.addSubview(holder);
    // The walk reaches labels at any depth, here one inside a holder. A width of 80 is raised to
    // 120 with the origin kept, while 150.7 is already enough and just drops its fraction. The
    // holder is no label and keeps its 200.
    ViewBaseController::changeUISegmentFont(root, UIFont::boldSystem(13));
    EXPECT_EQ(narrow->frame(), (Rect{2, 3, 120, 20}));
    EXPECT_EQ(wide->frame().width, 150);
    EXPECT_EQ(wide->textAlignment(), TextAlignment::Center);
    EXPECT_EQ(wide->font().size(), 13);
    EXPECT_EQ(holder->frame().width, 200);
}

}  // namespace
