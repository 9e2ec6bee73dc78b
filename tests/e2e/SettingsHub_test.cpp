/*
 * Taps through the settings hub as a user would and checks which screen opens, what is asked first
 * and what is saved. The fixture puts the real hub, refresh-rate screen and single-choice list
 * into the manager's slots, then opens the hub over a fresh user.plist. A row is reached by
 * tapping its segment and then its cell. Tests that change a setting compare the engine's memory
 * with the stored file, because a save has to reach both, and where a login is due they also read
 * the request sent.
 */
#include "Market/ViewController/SystemSettingsController.h"

#include "Market/CustomClasses/SimpleListTableViewC.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Market/ViewController/RefreshRateSettings.h"
#include "Protocol/MessageType.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UISlider.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Market/DataProvider/TimerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace screen_requests;

// The settings hub, the refresh-rate screen and the single-choice settings list in their slots,
// the other slots recording what opens them; a key window over the local quote server and a
// user.plist of defaults.
class SettingsHub : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        ASSERT_TRUE(UserSettingsFile::write(UserSettingsFile::defaults("1.0"), "write failed"));
        hub = makeScreenIn<SystemSettingsController>(ScreenId::SystemSettings);
        rates = makeScreenIn<RefreshRateSettings>(ScreenId::RefreshRate);
        // This list comes from its field initializer and not from makeScreenIn, so it is attached
        // to its owner and put into its slot by hand, before a row can open it.
        single->attach(&manager().settingsLists());
        manager().view_array[std::size_t(ScreenId::SingleChoiceSettings)] = single;
        showInWindow();
        openHub(std::nullopt);
    }
    // Going back to the root first means the hub is opened anew even when another screen covers
    // it. Without a segment the hub keeps the one chosen last; a number selects that segment.
    void openHub(std::optional<int32_t> segment)
    {
        host.nav->popToRootViewControllerAnimated(false);
        manager().switchCurView(ScreenId::SystemSettings, segment);
        settle();
    }
    // This name hides the base class's settle, so the call has to be qualified.
    void settle() { ScreensOverQuoteServer::settle(1); }
    void tap(const UIView& view) { tapAndSettle(view, 1); }
    // Shows the segment by tapping it, then taps the row.
    void tapRow(int segment, int row)
    {
        UISegmentedControl& control = hub->segmentedControl();
        const Rect part = control.rectForSegment(segment);
        const Rect inWindow = control.convertRect(part, nullptr);
        headless.tap({inWindow.x + inWindow.width / 2, inWindow.y + inWindow.height / 2});
        settle();
        // The cell is looked up after the segment's list has come on screen, since a table hands
        // out cells for its visible rows and null for others.
        UITableViewCell* cell = hub->list(segment).table()->cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        tap(*cell);
    }
    // The button is an index into the alert, whose order depends on the question: the re-login
    // alert has "取消" at 0 and "确定" at 1.
    void answerAlert(int button)
    {
        const auto alerts = UIAlertView::visibleAlerts();
        ASSERT_FALSE(alerts.empty());
        tap(*alerts.back()->buttonAtIndex(button));
    }
    // Drags the slider's thumb to the place of the value.
    void slide(UISlider& slider, float value)
    {
        const Rect thumb = slider.convertRect(slider.thumbRect(), nullptr);
        const Point from{thumb.x + thumb.width / 2, thumb.y + thumb.height / 2};
        // The thumb's centre travels the slider's width less the thumb's own. With a width of 200,
        // a thumb of 20 and a range of 1 to 61, that is 180 / 60 = 3 points per unit, so going
        // from 15 to 20.4 moves the touch 16.2 points.
        const double perUnit =
            (slider.bounds().width - thumb.width) / (slider.maximumValue() - slider.minimumValue());
        const double to = from.x + (value - slider.value()) * perUnit;
        // The table holds a touch back a moment before its content hears it.
        headless.touchDown(from);
        RunLoop::main().advance(0.2);
        // Six equal moves, the last of which lands exactly on the target, so lifting the finger
        // there adds no further change.
        for (int step = 1; step <= 6; ++step)
            headless.touchMove({from.x + (to - from.x) * step / 6, from.y});
        headless.touchUp({to, from.y});
        settle();
    }
    void tapSave(UIViewController& screen)
    {
        const auto& item = screen.navigationItem().rightBarButtonItem();
        ASSERT_NE(item, nullptr);
        tap(*item->customView());
    }

    std::shared_ptr<SystemSettingsController> hub;
    std::shared_ptr<RefreshRateSettings> rates;
    std::shared_ptr<SimpleListTableViewC> single = std::make_shared<SimpleListTableViewC>("设置");
};

TEST_F(SettingsHub, EachScreenRowOpensItsScreen)
{
    saveScreenshotForReview("settings-hub");
    struct Case {
        int segment, row;
        ScreenId opens;
    };
    const Case cases[] = {
        {0, 0, ScreenId::RefreshRate},
        {0, 2, ScreenId::HomeButtonEditor},
        {0, 5, ScreenId::Recommend},
        {1, 0, ScreenId::AccountInfo},
        {1, 1, ScreenId::Login},
        {1, 3, ScreenId::Registration},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.opens));
        openHub(std::nullopt);
        tapRow(c.segment, c.row);
        // Comparing with whatever the slot holds works for the real refresh-rate screen and for
        // the recording ones alike.
        EXPECT_EQ(host.nav->topViewController(), manager().screenAt(c.opens).get());
    }
    // A number waiting for its code goes to the code screen.
    EngineInternals::account(*e).bindMobileNoTmp = "13800138000";
    openHub(std::nullopt);
    tapRow(1, 3);
    EXPECT_EQ(opened(), int(ScreenId::VerifyCode));
}

// Every row leads somewhere, so every row of every list shows the chevron, drawn in grey at
// the row's right end where the dark list would otherwise show.
TEST_F(SettingsHub, EveryRowShowsAVisibleDisclosureChevron)
{
    for (int segment = 0; segment < SystemSettingsController::kSegments; ++segment) {
        UITableView& table = *hub->list(segment).table();
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            // The data source is asked directly because the table itself would return no cell for
            // a row scrolled out of sight.
            EXPECT_EQ(table.dataSource()->cellForRowAtIndexPath(table, {0, row})->accessoryType(),
                UITableViewCellAccessoryType::DisclosureIndicator)
                << segment << "/" << row;
        }
    }
    const Surface& picture = headless.render();
    SavePictureOnFailure keep(picture);
    UITableViewCell* first = hub->list(0).table()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(first, nullptr);
    const Rect row = first->convertRect(first->bounds(), nullptr);
    const int middle = int(row.y + row.height / 2);
    int brightest = 0;
    // Scans the last 30 pixels of the row at half its height. For a row ending at 320 that is 290
    // to 319, and the background is read at 317, to the right of where the chevron is expected.
    // The difference can't be negative, as the scan includes that pixel.
    for (int x = int(row.maxX()) - 30; x < int(row.maxX()); ++x)
        brightest = std::max(brightest, int(picture.pixel(x, middle).green));
    const int ground = picture.pixel(int(row.maxX()) - 3, middle).green;
    EXPECT_GT(brightest - ground, 80);
}

TEST_F(SettingsHub, WebRowsLoadTheirPagesOnTheWebPageScreen)
{
    for (const auto& [segment, row] : {std::pair{1, 2}, std::pair{1, 4}, std::pair{2, 0}}) {
        openHub(std::nullopt);
        tapRow(segment, row);
    }
    // The web page screen is shared by the three rows and collects its loads in the order of the
    // taps. The size is asserted first because the lines below index into it.
    ASSERT_EQ(webPage->loaded.size(), 3u);
    EXPECT_TRUE(webPage->loaded[0].ends_with("/market/register/from/7001")) << webPage->loaded[0];
    EXPECT_TRUE(webPage->loaded[1].ends_with("/market/changepwd")) << webPage->loaded[1];
    EXPECT_TRUE(webPage->loaded[2].ends_with("/wap/1/intro/qhvs/v1.0/index_iphone.html"))
        << webPage->loaded[2];
    // The title belongs to the page loaded last.
    EXPECT_EQ(webPage->titleC->titleStr(), "功能简介");
}

TEST_F(SettingsHub, OpeningWithoutASegmentShowsTheLastOneChosen)
{
    EXPECT_EQ(hub->segmentedControl().selectedSegmentIndex(), 0);
    tapRow(2, 0);
    // The tap above left the hub with segment 2 chosen, and reopening without a segment must come
    // back to it. The later openHub(1) shows that a given segment wins over the remembered one.
    openHub(std::nullopt);
    EXPECT_EQ(hub->getNType(), 2);
    EXPECT_FALSE(hub->list(2).view()->isHidden());
    EXPECT_TRUE(hub->list(0).view()->isHidden());
    openHub(1);
    EXPECT_EQ(hub->segmentedControl().selectedSegmentIndex(), 1);
    EXPECT_FALSE(hub->list(1).view()->isHidden());
    saveScreenshotForReview("settings-hub-account");
}

TEST_F(SettingsHub, ReLoginForgetsTheAccountAndLogsInWithTheNumberAlone)
{
    // The account is set up both in the file and in memory, since logging in again has to forget
    // it in both places. ChargeTag starts true so that its fall to false can be seen.
    PlistValue file = UserSettingsFile::defaults("1.0");
    file.set("Name", std::string("neo"));
    file.set("ChargeTag", true);
    file.set("Phone", std::string("13800138000"));
    ASSERT_TRUE(UserSettingsFile::write(file, "write failed"));
    setFixedText(EngineInternals::account(*e).reg_username, "neo");
    setFixedText(EngineInternals::account(*e).reg_userpws, "secret");
    setFixedText(EngineInternals::account(*e).reg_mobilephone, "13800138000");
    EngineInternals::account(*e).vaild_userid = 77;
    EngineInternals::account(*e).cur_sessionid = 99;
    // Empties the queue so that the one request counted at the end can only come from the
    // confirmed re-login.
    e->clearRequestQueue(true);

    tapRow(1, 1);
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    answerAlert(0);  // "取消"
    EXPECT_EQ(fixedTextView(e->account().reg_username), "neo");
    EXPECT_EQ(host.nav->topViewController(), hub.get());

    tapRow(1, 1);
    answerAlert(1);  // "确定"
    EXPECT_EQ(fixedTextView(e->account().reg_username), "");
    EXPECT_EQ(fixedTextView(e->account().reg_userpws), "");
    EXPECT_EQ(e->account().cur_sessionid, 0u);
    const PlistValue after = stored(UserSettingsFile::fileName);
    EXPECT_EQ(after["Name"].stringValue(), "");
    EXPECT_EQ(after["Pwd"].stringValue(), "");
    EXPECT_EQ(after["ChargeTag"], PlistValue(false));
    EXPECT_EQ(after["Phone"].stringValue(), "13800138000") << "other keys stay";
    EXPECT_EQ(opened(), int(ScreenId::Login));
    const std::vector<QuoteRequest> sent = carryToServer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, MessageType::kLogin);
    // The user id and the phone number survive the clearing and go out with the login; the two
    // empty texts stand where the forgotten name and password would be.
    EXPECT_EQ(sent[0].body, body({le32(77), text("13800138000"), text(""), text("")}));
}

TEST_F(SettingsHub, ReBindingUnbindsThePhoneAndOpensTheBindingScreen)
{
    setFixedText(EngineInternals::account(*e).reg_mobilephone, "13800138000");
    // This is the row that opens the registration screen directly when no number is bound. With
    // one bound it asks first, and button 1 confirms.
    tapRow(1, 3);
    answerAlert(1);
    EXPECT_EQ(fixedTextView(e->account().reg_mobilephone), "");
    EXPECT_EQ(opened(), int(ScreenId::Registration));
}

TEST_F(SettingsHub, AutoLockListSavesTheSettingAndTheIdleFlag)
{
    EngineInternals::settings(*e).isDisAutoLockScreen = false;
    tapRow(0, 6);
    ASSERT_EQ(host.nav->topViewController(), single.get());
    EXPECT_EQ(single->itemCount(), 2);
    tap(*single->table()->cellForRowAtIndexPath({0, 1}));  // "关闭自动锁屏"
    tapSave(*single);
    // The flag is negative: true means that the screen does not lock, so it matches the disabled
    // idle timer below and not a lock being on.
    EXPECT_TRUE(e->settings().isDisAutoLockScreen);
    EXPECT_EQ(stored(UserSettingsFile::fileName)["DisAutoLockScreen"], PlistValue(true));
    EXPECT_TRUE(UIApplication::sharedApplication().isIdleTimerDisabled());
}

TEST_F(SettingsHub, SyncAnswersAreTakenUpOnlyWhileTheHubIsShown)
{
    EngineInternals::settings(*e).selfselstocklist = {"SH600000"};
    EngineInternals::settings(*e).selfselstocklisttmp = {"SZ000001"};
    e->clearRequestQueue(true);
    tapRow(0, 0);  // another screen on top
    // The same call with 2 is made twice. Here another screen covers the hub and the list keeps
    // its single code; further down the hub is on top and the waiting code is appended after the
    // user's own.
    hub->responseNameSelfSel(2);
    EXPECT_EQ(e->settings().selfselstocklist.size(), 1u);
    host.nav->popViewControllerAnimated(false);
    settle();
    // Even with the hub on top, 1 leaves the list alone.
    hub->responseNameSelfSel(1);
    EXPECT_EQ(e->settings().selfselstocklist.size(), 1u);
    hub->responseNameSelfSel(2);
    EXPECT_EQ(e->settings().selfselstocklist, (std::vector<std::string>{"SH600000", "SZ000001"}));
}

TEST_F(SettingsHub, RefreshRatesRestartOnlyTheTimersWhoseSecondsChanged)
{
    e->InitTimer();
    // The timer references are kept from before the save. A restarted timer is a different one, so
    // comparing references tells which were restarted.
    const TimerRef before[] = {e->timers().updatetimer1, e->timers().updatetimer2,
        e->timers().updatetimer3, e->timers().updatetimer4};
    tapRow(0, 0);
    ASSERT_EQ(host.nav->topViewController(), rates.get());
    // The starting values in whole seconds; the engine itself holds fractions, such as 15.3 for
    // the third timer.
    const char* shown[] = {"15秒", "5秒", "15秒", "15秒"};
    for (int timer = 0; timer < RefreshRateSettings::kTimers; ++timer)
        EXPECT_EQ(rates->valueLabel(timer).text(), shown[timer]);
    EXPECT_EQ(rates->slider(2).minimumValue(), 5);
    EXPECT_EQ(rates->slider(0).minimumValue(), 1);

    slide(rates->slider(0), 20.4f);
    EXPECT_EQ(rates->valueLabel(0).text(), "20秒");
    // Away and back to the same whole second: nothing to restart.
    slide(rates->slider(1), 9.4f);
    // The label goes from 5 to 9 and back to 5, because 5.4 shows as 5. The save therefore has to
    // compare whole seconds and not the raw slider position.
    slide(rates->slider(1), 5.4f);
    EXPECT_EQ(rates->valueLabel(1).text(), "5秒");
    saveScreenshotForReview("refresh-rates");
    tapSave(*rates);

    // The slider's 20.4 shows as 20 and is kept as 20.1. The tenth belongs to the timer: .1 for
    // the first, .2 for the second and .3 for the third.
    EXPECT_FLOAT_EQ(e->timers().t1, 20.1f);
    EXPECT_FLOAT_EQ(e->timers().t2, 5.2f);
    EXPECT_NE(e->timers().updatetimer1, before[0]);
    EXPECT_EQ(e->timers().updatetimer2, before[1]);
    EXPECT_EQ(e->timers().updatetimer3, before[2]);
    EXPECT_EQ(e->timers().updatetimer4, before[3]);
    // Compared as a double, so the file must hold 20.1 itself. The engine's float widened to a
    // double would be about 20.1000004 and fail here.
    EXPECT_DOUBLE_EQ(stored(UserSettingsFile::fileName)["Timer1"].doubleValue(), 20.1);

    // Moved and left unsaved: the slider shows the engine's value again on return.
    slide(rates->slider(2), 40.4f);
    // Leaves the rate screen without tapping save, so the 40 on the slider has to be dropped and
    // the engine's 15.3 shown as 15 again.
    host.nav->popViewControllerAnimated(false);
    tapRow(0, 0);
    EXPECT_EQ(rates->valueLabel(2).text(), "15秒");
    EXPECT_FLOAT_EQ(e->timers().t3, 15.3f);
}

}  // namespace
