/*
 * Opens the two shared settings lists for one kind of setting after another and checks what they
 * mark, what a tap changes and what a save writes. Opening a kind refills the list's rows and
 * passes the kind to the screen manager, so one list object serves several settings in turn. A tap
 * changes a pending choice, and saving carries it to the engine's settings and user.plist, with a
 * request to the server for the SMS mask. The data-clearing kind has no save: its rows ask in an
 * alert and act on the answer.
 */
#include "Market/ViewController/SettingsListData.h"

#include "Market/CustomClasses/SimpleListTableViewC.h"
#include "Market/CustomClasses/customImageCell.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/Lists/StockPoolState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/ViewController/MultipleListTableViewC.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "Protocol/MessageType.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UISegmentedControl.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

using namespace MessageType;

// Both settings lists on the screen manager, filled and opened the way the settings hub does,
// over a user.plist holding the defaults.
class SettingsLists : public ScreensOverQuoteServer {
protected:
    // Each multiple-choice list allows all its three rows.
    static constexpr int32_t kMaxChecked = 3;

    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        ASSERT_TRUE(UserSettingsFile::write(UserSettingsFile::defaults("1.0"), "write failed"));
        // Both lists come from their field initializers, so they are attached to their owner and
        // put into their slots by hand before a test opens one.
        multiple->attach(&manager().settingsLists());
        single->attach(&manager().settingsLists());
        manager().view_array[std::size_t(ScreenId::MultipleChoiceSettings)] = multiple;
        manager().view_array[std::size_t(ScreenId::SingleChoiceSettings)] = single;
        showInWindow();
        RunLoop::main().advance(0.5);
    }
    // A kind has to be opened through here before its rows are tapped, as the list objects still
    // hold the rows of the kind opened before.
    void open(SettingsListKind kind)
    {
        host.nav->popToRootViewControllerAnimated(false);
        const bool several = kind == SettingsListKind::StockPoolPopUps ||
            kind == SettingsListKind::StockPoolMessages;
        // The cast gives both branches one type, since the two list classes don't convert to each
        // other.
        UITableViewBaseController& list =
            several ? static_cast<UITableViewBaseController&>(*multiple) : *single;
        // Without this the new rows would follow those of the earlier kind, and the row numbers
        // used by the tests would point at the wrong titles.
        list.removeallitem();
        if (several)
            multiple->setMaxCount(kMaxChecked);
        for (const std::string& title : settingsListRows(kind))
            list.addTableItem(title, "");
        // The kind travels as the screen's parameter, because the list object alone doesn't say
        // which setting it is showing.
        manager().switchCurView(
            several ? ScreenId::MultipleChoiceSettings : ScreenId::SingleChoiceSettings,
            int32_t(kind));
        RunLoop::main().advance(1);
        headless.render();
    }
    // Needs one of the two settings lists on top: for another kind of screen the cast gives null,
    // which must not be dereferenced.
    UITableViewBaseController& shown()
    {
        return *dynamic_cast<UITableViewBaseController*>(host.nav->topViewController());
    }
    void tapRow(int row)
    {
        UITableView& table = *shown().table();
        const UITableViewCell* cell = table.cellForRowAtIndexPath({0, row});
        ASSERT_NE(cell, nullptr);
        headless.tap(centreInWindow(*cell));
        RunLoop::main().advance(0.5);
        headless.render();
    }
    void tapSave()
    {
        const auto& item = shown().navigationItem().rightBarButtonItem();
        ASSERT_NE(item, nullptr);
        headless.tap(centreInWindow(*item->customView()));
        RunLoop::main().advance(0.5);
    }
    // Collects the titles of checkmarked rows among the visible cells, so a row scrolled out of
    // sight would not be reported.
    std::vector<std::string> markedRows()
    {
        std::vector<std::string> marked;
        for (const auto& cell : shown().table()->visibleCells()) {
            if (cell->accessoryType() == UITableViewCellAccessoryType::Checkmark)
                marked.push_back(cell->textLabel()->text());
        }
        return marked;
    }
    PlistValue storedSetting(const std::string& key) const
    {
        return stored(UserSettingsFile::fileName)[key];
    }
    // The SMS mask became the setting, its user.plist key and the one request sent.
    void expectMaskSavedAndSent(int32_t mask)
    {
        // Callers empty the request queue before they save; otherwise an older request would break
        // the count of one below.
        EXPECT_EQ(e->settings().nMsgSuperSPool, mask);
        // The fallback of -1 keeps a missing key from passing for a stored 0.
        EXPECT_EQ(storedSetting("MsgSuperSPool").intValue(-1), mask);
        const std::vector<QuoteRequest> received = carryToServer();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].type, kSPoolMessageNote);
        EXPECT_EQ(received[0].body, le32(mask));
    }

    // Row title -> whether its check box shows checked, for the rows on screen.
    std::map<std::string, bool> checkBoxes()
    {
        std::map<std::string, bool> boxes;
        for (const auto& cell : shown().table()->visibleCells()) {
            // A cast to a reference throws if a cell is of another class, so a wrong kind of row
            // can't slip through as unchecked.
            const auto& row = dynamic_cast<const customImageCell&>(*cell);
            const auto& image = row.customImage().image();
            // The map takes anything other than checkon.png as unchecked, so this first makes sure
            // that the row shows one of the two box pictures.
            EXPECT_TRUE(image == UIImage::imageNamed("checkon.png") ||
                image == UIImage::imageNamed("checkoff.png"));
            boxes[row.textLabel()->text()] = image == UIImage::imageNamed("checkon.png");
        }
        return boxes;
    }

    std::shared_ptr<MultipleListTableViewC> multiple =
        std::make_shared<MultipleListTableViewC>("设置");
    std::shared_ptr<SimpleListTableViewC> single = std::make_shared<SimpleListTableViewC>("设置");
};

TEST_F(SettingsLists, SmsMaskShowsItsBitsAndSavingSendsAndStoresTheNewMask)
{
    // 5 is binary 101: bits 0 and 2 check the first and third rows, and bit 1 leaves the second
    // clear.
    EngineInternals::settings(*e).nMsgSuperSPool = 5;
    open(SettingsListKind::StockPoolMessages);
    const std::map<std::string, int32_t> shownStates = {
        {"锐拓1号短信提示", 1}, {"锐拓2号短信提示", 0}, {"新股能量池短信提示", 1}};
    EXPECT_EQ(multiple->getSelStateInfo(), shownStates);

    e->clearRequestQueue(true);
    // Turns bit 0 off, which takes 101 to 100, the 4 expected after the save.
    tapRow(0);
    EXPECT_EQ(e->settings().nMsgSuperSPool, 5) << "a touch alone changes nothing";
    multiple->saveAction();

    expectMaskSavedAndSent(4);
}

// The user's way through the SMS list: the boxes show the stored mask, a tap checks a row and
// "保存" sends the new mask and stores it.
TEST_F(SettingsLists, SmsListChecksTheMaskRowsAndItsSaveButtonSendsTheTappedMask)
{
    EngineInternals::settings(*e).nMsgSuperSPool = 5;
    open(SettingsListKind::StockPoolMessages);
    const std::map<std::string, bool> stored = {
        {"锐拓1号短信提示", true}, {"锐拓2号短信提示", false}, {"新股能量池短信提示", true}};
    EXPECT_EQ(checkBoxes(), stored);
    saveScreenshotForReview("SettingsLists.SmsMask5");

    e->clearRequestQueue(true);
    // Turns bit 1 on, which takes 101 to 111, or 7.
    tapRow(1);
    const std::map<std::string, bool> tapped = {
        {"锐拓1号短信提示", true}, {"锐拓2号短信提示", true}, {"新股能量池短信提示", true}};
    EXPECT_EQ(checkBoxes(), tapped);
    // The tapped mask waits here until the save; the setting itself is checked afterwards.
    EXPECT_EQ(e->stockPools().tmpMsg, 7);
    // All the rows the list allows are checked, and no count is remarked on.
    EXPECT_EQ(multiple->getMaxCount(), kMaxChecked);
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    tapSave();

    expectMaskSavedAndSent(7);
}

// A stored flag other than 0 or 1 shows checked and its first tap turns it off; two taps on a
// row bring it back, the owner hearing both.
TEST_F(SettingsLists, PoolFlagsToggleFromWhatTheyShow)
{
    // With 2 stored, the box shows checked and the tap must give 0. Counting the flag up or
    // testing it for exactly 1 would leave it on.
    EngineInternals::settings(*e).nSuperSPool1 = 2;
    EngineInternals::settings(*e).nSuperSPoolNewer = 0;
    open(SettingsListKind::StockPoolPopUps);
    EXPECT_TRUE(checkBoxes()["锐拓1号提示自动弹出"]);
    tapRow(0);
    EXPECT_FALSE(checkBoxes()["锐拓1号提示自动弹出"]);
    tapRow(2);
    // The second tap takes the flag from 1 back to 0. If just the first tap had reached the owner,
    // the save below would write 1.
    tapRow(2);
    EXPECT_FALSE(checkBoxes()["新股能量池提示自动弹出"]);
    tapSave();
    EXPECT_EQ(storedSetting("SuperSPool1").intValue(-1), 0);
    EXPECT_EQ(storedSetting("SuperSPoolNewer").intValue(-1), 0);
}

TEST_F(SettingsLists, PoolPopUpsFollowTheirRowsAndSaveUnderTheirKeys)
{
    EngineInternals::settings(*e).nSuperSPool1 = 1;
    EngineInternals::settings(*e).nSuperSPool2 = 0;
    EngineInternals::settings(*e).nSuperSPoolNewer = 1;
    open(SettingsListKind::StockPoolPopUps);
    const std::map<std::string, int32_t> shownStates = {
        {"锐拓1号提示自动弹出", 1}, {"锐拓2号提示自动弹出", 0}, {"新股能量池提示自动弹出", 1}};
    EXPECT_EQ(multiple->getSelStateInfo(), shownStates);

    // Row 1 goes from 0 to 1 and row 2 from 1 to 0. Row 0 is left untouched, and its key must
    // still hold 1 after the save.
    tapRow(1);
    tapRow(2);
    multiple->saveAction();
    EXPECT_EQ(e->settings().nSuperSPool2, 1);
    EXPECT_EQ(e->settings().nSuperSPoolNewer, 0);
    EXPECT_EQ(storedSetting("SuperSPool1").intValue(-1), 1);
    EXPECT_EQ(storedSetting("SuperSPool2").intValue(-1), 1);
    EXPECT_EQ(storedSetting("SuperSPoolNewer").intValue(-1), 0);
}

// Each single-choice list marks the stored value, and a chosen row saved becomes the setting
// and its key in user.plist.
TEST_F(SettingsLists, SingleChoiceListsMarkTheStoredValueAndSaveTheChosenRow)
{
    // One round through a list: store puts a value into the engine, marked is the title that must
    // carry the checkmark, and chosenRow is then tapped and saved under key as saved.
    struct Case {
        SettingsListKind kind;
        void (*store)(DataEngine&);
        const char* marked;
        int chosenRow;
        const char* key;
        PlistValue saved;
    };
    // The start page and F10 lists save the row number itself, so row 4 gives 4. The two switches
    // save a bool: row 1 turns the commentary off, while row 0 of the auto-lock list gives false
    // because that flag means locking is disabled.
    const Case cases[] = {
        {SettingsListKind::StartPage,
            [](DataEngine& d) { EngineInternals::settings(d).nHomePageIndex = 1; }, "沪深指数", 4,
            "HomePageID", 4},
        // A value the start-up does not open stays on the home screen, and shows so.
        {SettingsListKind::StartPage,
            [](DataEngine& d) { EngineInternals::settings(d).nHomePageIndex = 7; }, "首页", 2,
            "HomePageID", 2},
        {SettingsListKind::F10Style,
            [](DataEngine& d) { EngineInternals::settings(d).nF10InfoIndex = 1; }, "图表F10信息", 0,
            "F10Settings", 0},
        {SettingsListKind::CommentaryPopUp,
            [](DataEngine& d) { EngineInternals::settings(d).isEnableRealInfo = true; },
            "开启自动弹出", 1, "EnableRealInfo", false},
        {SettingsListKind::AutoLock,
            [](DataEngine& d) { EngineInternals::settings(d).isDisAutoLockScreen = true; },
            "关闭自动锁屏", 0, "DisAutoLockScreen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        reset();
        // The value has to be in place before the list opens, since the mark is checked straight
        // after opening.
        c.store(*e);
        open(c.kind);
        EXPECT_EQ(markedRows(), std::vector<std::string>{c.marked});
        tapRow(c.chosenRow);
        // The expected list has one entry, so the old mark must be gone as well as the new one
        // set.
        EXPECT_EQ(markedRows(), std::vector<std::string>{*single->getitemTitle(c.chosenRow)});
        tapSave();
        EXPECT_EQ(storedSetting(c.key), c.saved);
    }
    // Read after the loop: the 2 chosen in the second case has to outlast the resets of the three
    // cases that follow it.
    EXPECT_EQ(e->settings().nHomePageIndex, 2);
    EXPECT_EQ(e->settings().nF10InfoIndex, 0);
    EXPECT_FALSE(e->settings().isEnableRealInfo);
    EXPECT_FALSE(e->settings().isDisAutoLockScreen);
    EXPECT_FALSE(UIApplication::sharedApplication().isIdleTimerDisabled())
        << "the screen may lock again";
}

TEST_F(SettingsLists, AChoiceLeftUnsavedChangesNothing)
{
    open(SettingsListKind::StartPage);
    tapRow(0);
    // The same list object now shows another setting. The start page row tapped before is still
    // unsaved, and this save must not write it.
    open(SettingsListKind::F10Style);
    tapSave();

    // 3 is the value the defaults start with; the abandoned tap on row 0 would have made it 0.
    EXPECT_EQ(e->settings().nHomePageIndex, 3);
    EXPECT_EQ(storedSetting("HomePageID").intValue(-1), 3);
    open(SettingsListKind::StartPage);
    EXPECT_EQ(markedRows(), std::vector<std::string>{"首页"});
}

TEST_F(SettingsLists, AnUnreadableSettingsFileMakesSavingANoOp)
{
    // Removes the file that SetUp wrote, so the save finds nothing to update. It must then leave
    // the setting in memory at 3 and not create a new file.
    std::filesystem::remove(path(UserSettingsFile::fileName));
    open(SettingsListKind::StartPage);
    tapRow(0);
    tapSave();
    EXPECT_EQ(e->settings().nHomePageIndex, 3);
    EXPECT_FALSE(std::filesystem::exists(path(UserSettingsFile::fileName)));
}

// A clearing row asks first and marks no row; "确定" clears what the row names, in memory and
// on disk, "取消" nothing.
TEST_F(SettingsLists, ConfirmedClearingRowsClearWhatTheyName)
{
    // button is the alert's index, and here 0 is "确定" and 1 is "取消". The two flags say whether the
    // stock lists and the account are expected to be gone afterwards.
    struct Case {
        int row;
        int button;
        const char* message;
        bool listsCleared;
        bool accountCleared;
    };
    // The last two cases tap the same row: cancelling must clear nothing, while confirming clears
    // the lists and the account together.
    const Case cases[] = {
        {0, 0, "该操作将清除 “ 自选列表 ”“ 最新浏览 ” ，是否清除？", true, false},
        {1, 0, "该操作将清除 “ 账户信息 ”“ 绑定的手机号 ” 是否清除？", false, true},
        {3, 1, "“ 通讯密码 ” 以及其他与委托相关的个人信息。是否清除？", false, false},
        {3, 0, "“ 通讯密码 ” 以及其他与委托相关的个人信息。是否清除？", true, true},
    };
    open(SettingsListKind::StartPage);  // leaves its save button on the shared list
    for (const Case& c : cases) {
        // Row and button make one number for the failure trace: 31 is row 3 cancelled, 30 is row 3
        // confirmed.
        SCOPED_TRACE(c.row * 10 + c.button);
        reset();
        EngineInternals::settings(*e).selfselstocklist = {"SH600000"};
        EngineInternals::settings(*e).historystocklist = {"SZ000001"};
        // Comes after the two lists are filled, so that their files hold a code each. The cases
        // that clear no lists rely on finding those files non-empty.
        e->saveUserData();
        EngineInternals::account(*e).vaild_userid = 77;
        setFixedText(EngineInternals::account(*e).reg_username, "neo");
        setFixedText(EngineInternals::account(*e).reg_userpws, "secret");
        setFixedText(EngineInternals::account(*e).reg_mobilephone, "13800000000");
        // The stored file is read, changed and written back whole, so its other keys keep their
        // values.
        PlistValue file = stored(UserSettingsFile::fileName);
        file.set("Name", std::string("neo"));
        file.set("Phone", std::string("13800000000"));
        file.set("userid", 77);
        store(UserSettingsFile::fileName, file);

        open(SettingsListKind::DataClearing);
        tapRow(c.row);
        // These rows start an action and are not a choice, so a tap leaves no checkmark.
        EXPECT_TRUE(markedRows().empty());
        ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
        UIAlertView& alert = *UIAlertView::visibleAlerts().front();
        EXPECT_EQ(alert.title(), "提示");
        EXPECT_NE(alert.message().find(c.message), std::string::npos);
        EXPECT_EQ(alert.buttonTitleAtIndex(0), "确定");
        EXPECT_EQ(alert.buttonTitleAtIndex(1), "取消");
        saveScreenshotForReview("SettingsLists.ClearingAsksFirst");
        // Emptied just before the answer, so that a login counted below was caused by the button.
        e->clearRequestQueue(true);
        headless.tap(centreInWindow(*alert.buttonAtIndex(c.button)));
        RunLoop::main().advance(0.5);

        // Equality checks both directions: the list must be empty when the case clears it and
        // still filled when it doesn't.
        EXPECT_EQ(e->settings().selfselstocklist.empty(), c.listsCleared);
        EXPECT_EQ(e->settings().historystocklist.empty(), c.listsCleared);
        for (const char* file : {"selfselfile.stk", "Histroyfile.stk"}) {
            const PlistValue list = stored(file);
            const PlistValue::Array* codes = list.array();
            // A cleared list must still be stored as an array, only with no codes in it; a file
            // without an array ends the test here.
            ASSERT_NE(codes, nullptr) << file;
            EXPECT_EQ(codes->empty(), c.listsCleared) << file;
        }
        EXPECT_EQ(e->account().vaild_userid == 0, c.accountCleared);
        EXPECT_EQ(fixedTextView(e->account().reg_userpws).empty(), c.accountCleared);
        EXPECT_EQ(storedSetting("Name").stringValue().empty(), c.accountCleared);
        EXPECT_EQ(storedSetting("Phone").stringValue().empty(), c.accountCleared);
        EXPECT_EQ(storedSetting("userid").intValue(-1) == 0, c.accountCleared);
        // Clearing the account queues one new login; the cases that keep the account queue none.
        EXPECT_EQ(queuedOfType(kLogin), c.accountCleared ? 1u : 0u)
            << "the login without the account";
        // An alert left open would be counted in the next case, which expects exactly one.
        UIAlertView::dismissAllVisibleAlerts();
    }
}

}  // namespace

// Nothing of the data-clearing list is saved: its right button is the search, which opens the
// keypad, also after a list that showed "保存".
TEST_F(SettingsLists, TheDataClearingListOffersTheSearch)
{
    // Opened first so that the shared list already carries "保存" as its right button, which the
    // next kind has to replace.
    open(SettingsListKind::F10Style);
    open(SettingsListKind::DataClearing);
    const auto& item = shown().navigationItem().rightBarButtonItem();
    ASSERT_NE(item, nullptr);
    auto* search = dynamic_cast<UISegmentedControl*>(item->customView().get());
    // The cast gives null if the button is not a segmented control, so a left-over save button of
    // another class fails here.
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->titleForSegmentAtIndex(0), "查询");
    saveScreenshotForReview("SettingsLists.DataClearingSearch");
    headless.tap(centreInWindow(*search));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(opened(), int(ScreenId::Keypad));
}
