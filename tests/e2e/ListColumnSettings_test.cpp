/*
 * Edits the columns of the quote lists by taps and drags and checks what is kept of it. Each list
 * is stored as parallel arrays under a common prefix, with names, shown flags and sort codes,
 * where one index stands for one column. List 0 uses the prefix rank, 1 sel and 2 history. Leaving
 * the screen is what stores a list, so the tests open, edit and leave before they read
 * FieldSettings.plist or the engine's settings.
 */
#include "Market/ViewController/FieldsSettingController.h"

#include "Market/DataProvider/DocumentPlist.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UISwitch.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/LogCapture.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The list-column screen in its slot over the engine's first-run column settings, opened as
// the list screens open it, in a key window.
class ListColumns : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        // Starts each test from the same first-run lists, whatever an earlier test stored. It runs
        // before the screen opens because the screen takes its columns from them.
        e->InitFieldSettings(true);
        screen = makeScreenIn<FieldsSettingController>(ScreenId::ListColumnSettings);
        showInWindow();
    }
    // Goes back to the root first, so that the screen is entered anew and loads the list. Without
    // a list number it shows the one edited last.
    void open(std::optional<int32_t> list)
    {
        host.nav->popToRootViewControllerAnimated(false);
        manager().switchCurView(ScreenId::ListColumnSettings, list);
        settle();
    }
    void leave()
    {
        host.nav->popViewControllerAnimated(false);
        settle();
    }
    // The qualified name is needed: this settle() hides the base class's, and an unqualified call
    // with an argument would not compile.
    void settle() { ScreensOverQuoteServer::settle(1); }
    // The row, scrolled into sight first.
    UITableViewCell& row(int index)
    {
        // The table has cells only for rows near the visible part, so a null cell means the row
        // must be scrolled in. Settling lets the table build it before the second lookup.
        if (screen->table().cellForRowAtIndexPath({0, index}) == nullptr) {
            screen->table().scrollToRowAtIndexPath(
                {0, index}, UITableViewScrollPosition::Middle, false);
            settle();
        }
        UITableViewCell* cell = screen->table().cellForRowAtIndexPath({0, index});
        if (cell == nullptr)
            throw std::runtime_error("row not built");
        return *cell;
    }
    UISwitch& switchOf(int index)
    {
        for (const auto& view : row(index).contentView()->subviews()) {
            if (auto* control = dynamic_cast<UISwitch*>(view.get()))
                return *control;
        }
        throw std::runtime_error("no switch");
    }
    void tap(const UIView& view) { tapAndSettle(view, 1); }
    // Drags the row's reorder grip (at the right edge) down by some rows.
    void dragRow(int index, int rowsDown)
    {
        const Rect cell = row(index).convertRect(row(index).bounds(), nullptr);
        const Point from{cell.x + cell.width - 15, cell.y + cell.height / 2};
        headless.touchDown(from);
        RunLoop::main().advance(0.1);
        // Moves in eight equal steps, as a finger would. With cells 44 high and two rows to go,
        // each step is 11 and the last one ends at 88, where the finger is lifted.
        for (int step = 1; step <= 8; ++step)
            headless.touchMove({from.x, from.y + rowsDown * cell.height * step / 8});
        headless.touchUp({from.x, from.y + rowsDown * cell.height});
        settle();
    }
    void tapSelectAll() { tap(*screen->navigationItem().rightBarButtonItem()->customView()); }
    // Reads the stored file and not the screen, so it sees only what leaving has written.
    std::vector<std::string> names(const std::string& key) const
    {
        std::vector<std::string> out;
        // Held in a local so that the array the loop runs over outlives the loop.
        const PlistValue file = stored("FieldSettings.plist");
        for (const PlistValue& value : *file[key].array())
            out.push_back(value.stringValue());
        return out;
    }
    std::vector<int64_t> numbers(const std::string& key) const
    {
        std::vector<int64_t> out;
        const PlistValue file = stored("FieldSettings.plist");
        for (const PlistValue& value : *file[key].array())
            out.push_back(value.intValue());
        return out;
    }

    std::shared_ptr<FieldsSettingController> screen;
};

// The list starts as "最新", "涨幅", "涨跌". Dragging row 0 down by two lets the other two move up, and
// row 2 then holds "最新".
TEST_F(ListColumns, AMovedColumnTakesItsSwitchAndSortCodeAlongAndLeavingStoresIt)
{
    open(0);
    ASSERT_EQ(screen->columns().size(), 15u);
    saveScreenshotForReview("list-column-settings");
    dragRow(0, 2);  // "最新" below "涨跌"
    ASSERT_EQ(screen->columns()[2].name, "最新");
    // Switches off the column just moved. If the flags stayed behind while the names moved, the
    // stored zero would end up at another index.
    tap(switchOf(2));
    EXPECT_FALSE(screen->columns()[2].shown);
    leave();

    const std::vector<std::string> expectedNames = {"涨幅", "涨跌", "最新", "昨收", "成交量"};
    const std::vector<std::string> rankNames = names("rankName");
    EXPECT_EQ(std::vector<std::string>(rankNames.begin(), rankNames.begin() + 5), expectedNames);
    const std::vector<int64_t> shown = numbers("rankDspType");
    const std::vector<int64_t> sorts = numbers("rankSort");
    ASSERT_EQ(shown.size(), 15u);
    ASSERT_EQ(sorts.size(), 15u);
    EXPECT_EQ(shown[2], 0);
    EXPECT_EQ(shown[0], 1);
    // Code 4 stood at index 0 before the drag, as it still does in the untouched selSort below.
    // After it, code 1 is first and 4 is at index 2.
    EXPECT_EQ(sorts[2], 4) << "the sort code moves with its column";
    EXPECT_EQ(sorts[0], 1);
    EXPECT_EQ(names("selName"), names("historyName")) << "other lists untouched";
    EXPECT_EQ(numbers("selSort")[0], 4);
}

// The rows stand in editing (no tap selects one there); a selection the table reports is only
// logged.
TEST_F(ListColumns, ASelectedRowIsLoggedAndChangesNothing)
{
    open(0);
    const std::vector<ListColumnSetting> before = screen->columns();
    LogCapture log;
    ASSERT_NE(screen->table().delegate(), nullptr);
    screen->table().delegate()->didSelectRowAtIndexPath(screen->table(), {0, 3});
    // The text must match the log line letter for letter, including its spelling of the index
    // path.
    EXPECT_TRUE(log.contains("indexPaht.row:3"));
    EXPECT_EQ(screen->columns(), before);
}

TEST_F(ListColumns, SelectAllTurnsEveryColumnOnThenOff)
{
    open(1);
    // With one column off, the first tap on the button turns them all on. With all of them on, the
    // second turns them all off.
    tap(switchOf(3));
    tapSelectAll();
    for (const auto& column : screen->columns())
        EXPECT_TRUE(column.shown) << column.name;
    EXPECT_TRUE(switchOf(3).isOn());
    tapSelectAll();
    EXPECT_FALSE(switchOf(0).isOn());
    leave();
    // Only the edited list is stored with zeros; the flags of list 0 stay at one.
    EXPECT_EQ(numbers("selDspType"), std::vector<int64_t>(15, 0));
    EXPECT_EQ(numbers("rankDspType"), std::vector<int64_t>(15, 1));
}

// Hiding one of the two valuation columns keeps them in the request; hiding both drops them.
TEST_F(ListColumns, ValuationBitGoesOnlyWhenBothValuationColumnsAreHidden)
{
    constexpr int16_t kValuationBit = 0x100;
    open(2);
    tap(switchOf(13));  // "市盈"
    // The request field is checked only after leaving, so each of the two steps opens and leaves
    // the screen once.
    leave();
    EXPECT_NE(e->settings().nHistoryField & kValuationBit, 0);
    open(std::nullopt);  // the list edited last
    tap(switchOf(14));   // "市净"
    leave();
    EXPECT_EQ(e->settings().nHistoryField & kValuationBit, 0);
    // The field of list 0 is untouched: 509 is 0x1FD, which still contains 0x100.
    EXPECT_EQ(e->settings().nRankField, 509);
}

// A list whose arrays differ in length is damaged: the screen's sixteen defaults stand in and
// leaving stores them whole.
TEST_F(ListColumns, ADamagedListShowsTheDefaultsAndLeavingRepairsIt)
{
    // Works on a copy and then puts back an array one flag short: 14 flags against 15 names and 15
    // sort codes.
    PlistValue settings(e->settings().fieldSettingsDic);
    PlistValue::Array shortFlags = *settings["selDspType"].array();
    shortFlags.pop_back();
    EngineInternals::settings(*e).fieldSettingsDic["selDspType"] = PlistValue(shortFlags);
    open(1);
    // Sixteen columns show that the defaults are in use, since the first-run list has fifteen.
    ASSERT_EQ(screen->columns().size(), 16u);
    EXPECT_EQ(screen->columns().back().name, "代码");
    leave();
    EXPECT_EQ(names("selName").size(), 16u);
    // All three arrays must have the same length again, or the list would count as damaged the
    // next time it is opened.
    EXPECT_EQ(numbers("selDspType").size(), 16u);
    EXPECT_EQ(numbers("selSort").size(), 16u);
}

}  // namespace
