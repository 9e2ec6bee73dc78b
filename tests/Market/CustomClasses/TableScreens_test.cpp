/*
 * Runs table screens in a navigation stack on a headless host and checks row titles, colours,
 * frames, check marks and grouping. show pushes a screen, advances the main loop and renders,
 * after which cells and bar buttons can be read; tapRow turns an index path into a touch on the
 * window. ListOwner plays the delegate: it restores the mark from its current title when a list
 * appears and takes a new title from each click. Two cases pop a screen and push the same object
 * again, so it has to work after leaving the stack.
 */
#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/SimpleListTableViewC.h"
#include "Market/CustomClasses/UITabelList.h"
#include "Market/CustomClasses/UITableViewBaseController.h"

#include "Host/HeadlessHost.h"
#include "Market/CustomClasses/SearchCounter.h"
#include "Market/CustomClasses/customerLabelCell.h"
#include "Market/CustomClasses/hasDetailLabelCell.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIWindow.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "support/UIKitTest.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// The owner of a settings list as the screen manager is: it fills the rows, marks the current
// value when the list is about to appear, and keeps each choice.
class ListOwner : public TableOperation {
public:
    void onClicked(UITableViewBaseController& screen, NSIndexPath path) override
    {
        clicks.push_back(path);
        // A path outside the rows has no title; the empty string then stands for no choice.
        current = screen.getitemTitle(path.row).value_or("");
        marksWhenTold.clear();
        // Reads the marks during the callback, which is what shows whether the list had moved them
        // before telling its owner. A screen of another kind leaves the vector empty.
        if (auto* list = dynamic_cast<SimpleListTableViewC*>(&screen)) {
            for (const std::string& title :
                {std::string("从不"), std::string("1分钟"), std::string("5分钟")})
                marksWhenTold.push_back(list->isChosen(title));
        }
    }
    void datainit(UITableViewBaseController& screen) override
    {
        ++inits;
        // The owner remembers a title, not a row, so the cell is looked up by title each time the
        // list appears. While the title is still empty no row gets a mark.
        if (auto* list = dynamic_cast<SimpleListTableViewC*>(&screen))
            list->setSelpos(screen, screen.getCellObj(current));
    }
    void saveData(UITableViewBaseController&) override { ++saves; }

    std::vector<NSIndexPath> clicks;
    std::vector<bool> marksWhenTold;
    std::string current;
    int inits = 0;
    int saves = 0;
};

class TableScreensTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window->makeKeyAndVisible();
        home->setTitle("首页");
        nav = std::make_shared<UINavigationController>(home);
        window->setRootViewController(nav);
        host.render();
    }

    void show(const std::shared_ptr<UIViewController>& screen)
    {
        // Pushed without animation, then the loop runs on and a frame is drawn, so the table has
        // its visible cells when this returns.
        nav->pushViewController(screen, false);
        RunLoop::main().advance(1);
        host.render();
    }
    // Taps the row where it is on the screen.
    void tapRow(UITableView& table, NSIndexPath path)
    {
        // A null target view means window coordinates, which is what host.tap takes. The row has
        // to be in sight already for the touch to land on it.
        const Rect row = table.convertRect(table.rectForRowAtIndexPath(path), nullptr);
        host.tap({row.x + row.width / 2, row.y + row.height / 2});
        RunLoop::main().advance(1);
    }
    static std::vector<UITableViewCellAccessoryType> marks(UITableView& table)
    {
        std::vector<UITableViewCellAccessoryType> found;
        // Covers only rows in sight, in table order, so comparing the result with a full list
        // needs a table short enough to fit the screen.
        for (const NSIndexPath& path : table.indexPathsForVisibleRows())
            found.push_back(table.cellForRowAtIndexPath(path)->accessoryType());
        return found;
    }
    static std::shared_ptr<SimpleListTableViewC> autoLockList(ListOwner& owner)
    {
        auto list = std::make_shared<SimpleListTableViewC>("设置");
        // Type 6 selects the auto-lock title, which replaces the constructor's text once the list
        // is shown.
        list->setViewType(6);
        list->attach(&owner);
        for (const char* title : {"从不", "1分钟", "5分钟"})
            list->addTableItem(std::string(title), "");
        return list;
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<UIViewController> home = std::make_shared<UIViewController>();
    std::shared_ptr<UINavigationController> nav;
    HeadlessHost host;
};

constexpr auto kNone = UITableViewCellAccessoryType::None;
constexpr auto kCheck = UITableViewCellAccessoryType::Checkmark;

TEST_F(TableScreensTest, RowTitlesComeFromTextsOrFromTheScreensCurrentTitle)
{
    UITableViewBaseController screen("列表");
    EXPECT_EQ(screen.getitemTitle(0), std::nullopt);
    auto named = std::make_shared<UIViewController>();
    named->setTitle("旧");
    screen.addTableItem(std::string("文字"), "a");
    screen.addTableItem(named, "b");
    // Renamed after it was added: the row has to ask the screen for its title instead of keeping
    // the one it had at first.
    named->setTitle("新");
    EXPECT_EQ(screen.getitemTitle(0), "文字");
    EXPECT_EQ(screen.getitemTitle(1), "新");
    EXPECT_EQ(screen.getitemTitle(-1), std::nullopt);
    EXPECT_EQ(screen.getitemTitle(2), std::nullopt);
}

TEST_F(TableScreensTest, OnlyAPlainTableTakesTheColoursAndPlainRowsShowBothTexts)
{
    const UIColor background{0.1f, 0.2f, 0.3f, 1};
    const UIColor separator{0.9f, 0.1f, 0.1f, 1};
    for (const UITableViewStyle style : {UITableViewStyle::Grouped, UITableViewStyle::Plain}) {
        auto screen = std::make_shared<UITableViewBaseController>("列表");
        screen->setUITableViewStyle(style);
        screen->setUItableBackgroundColor(background);
        screen->setUItableSeparatorColor(separator);
        auto sub = std::make_shared<UIViewController>();
        sub->setTitle("子页");
        screen->addTableItem(sub, "详情");
        screen->addTableItem(std::string("文字"), "值");
        show(screen);
        UITableView& table = *screen->table();
        const bool plain = style == UITableViewStyle::Plain;
        // Compares two booleans: the colours must match for Plain and must differ for Grouped.
        EXPECT_EQ(table.backgroundColor() == background, plain);
        EXPECT_EQ(table.separatorColor() == separator, plain);
        UITableViewCell* first = table.cellForRowAtIndexPath({0, 0});
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->textLabel()->text(), "子页");
        EXPECT_EQ(first->detailTextLabel()->text(), "详情");
        // A row backed by a screen gets a disclosure button; a row of plain text gets no
        // accessory.
        EXPECT_EQ(first->accessoryType(), UITableViewCellAccessoryType::DetailDisclosureButton);
        EXPECT_EQ(table.cellForRowAtIndexPath({0, 1})->accessoryType(), kNone);
        nav->popViewControllerAnimated(false);
    }
}

TEST_F(TableScreensTest, DetailRowsCentreBothLinesAsOneBlock)
{
    // As the settings hub configures its tables.
    auto screen = std::make_shared<SystemSetTableViewC>("系统设置");
    screen->setUITableViewStyle(UITableViewStyle::Plain);
    screen->setUItableBackgroundColor({0.08f, 0.1f, 0.14f, 1});
    screen->setUItableSeparatorColor({0.3f, 0.33f, 0.4f, 1});
    screen->setDetailLabelInformation(true);
    screen->setSubjectTitleColor(UIColor::white());
    screen->setDetailTitleColor({0.7f, 0.7f, 0.7f, 1});
    screen->addTableItem(std::string("刷新频率"), "15秒");
    screen->addTableItem(std::string("列表字段设置"), "选择行情列表显示的字段");
    show(screen);
    const Surface& picture = host.render();
    SavePictureOnFailure keep(picture);
    saveScreenshotForReview("settings-table");
    auto* cell = dynamic_cast<hasDetailLabelCell*>(screen->table()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    const int h1 = StandardFonts::GetSysFontHeight2(20);
    const int h2 = StandardFonts::GetSysFontHeight2(14);
    // For sizes 20 and 14 the heights are 24 and 17, together 41 of a 44 point row; half of the 3
    // left over is cut to 1. The subject then starts at 1 and the detail at 25, directly below it.
    const int top = int((44 - h1 - h2) * 0.5);
    EXPECT_EQ(cell->subjectLabel().frame(), (Rect{10, double(top), 310, double(h1)}));
    EXPECT_EQ(cell->detailLabel().frame(), (Rect{20, double(top + h1), 300, double(h2)}));
    EXPECT_EQ(cell->subjectLabel().text(), "刷新频率");
    EXPECT_EQ(cell->subjectLabel().textColor(), UIColor::white());
    EXPECT_EQ(cell->subjectLabel().font(), UIFont::boldSystem(19));
    EXPECT_EQ(cell->detailLabel().text(), "15秒");
    EXPECT_EQ(cell->detailLabel().font(), UIFont::system(14));
    EXPECT_EQ(cell->detailLabel().textColor(), (UIColor{0.7f, 0.7f, 0.7f, 1}));
}

TEST_F(TableScreensTest, TouchesAndTheSaveButtonReachTheOwnerAndTheTitleFollowsTheListKind)
{
    ListOwner owner;
    auto screen = std::make_shared<UITableViewBaseController>("帐户");
    screen->attach(&owner);
    for (const char* title : {"a", "b", "c"})
        screen->addTableItem(std::string(title), "");
    show(screen);
    // Without a view type the screen keeps the title it was built with.
    EXPECT_EQ(screen->title(), "帐户");
    tapRow(*screen->table(), {0, 2});
    EXPECT_EQ(owner.clicks, (std::vector<NSIndexPath>{{0, 2}}));
    // The row does not stay selected once its tap was reported.
    EXPECT_EQ(screen->table()->indexPathForSelectedRow(), std::nullopt);

    // The bar item wraps a segmented control, so the save action is fired as that control's value
    // change instead of a tap.
    auto* save = dynamic_cast<UISegmentedControl*>(
        screen->navigationItem().rightBarButtonItem()->customView().get());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->titleForSegmentAtIndex(0), "保存");
    save->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_EQ(owner.saves, 1);

    // Emptied without a reload, the rows stay in sight until the next one.
    screen->removeallitem();
    EXPECT_EQ(screen->table()->numberOfRowsInSection(0), 3);
    screen->flush();
    EXPECT_EQ(screen->table()->numberOfRowsInSection(0), 0);

    nav->popViewControllerAnimated(false);
    // Type 3 has a fixed title of its own, which replaces the constructor's when the screen is
    // shown again.
    screen->setViewType(3);
    show(screen);
    EXPECT_EQ(screen->title(), "默认开机页设置");
}

TEST_F(TableScreensTest, TheSearchButtonOpensTheSecuritySearch)
{
    SearchCounter navigator;
    ScreenNavigator::install(&navigator);
    auto screen = std::make_shared<UITableViewBaseController>("帐户");
    show(screen);
    screen->showRightBarButtonSearchItem();
    auto* search = dynamic_cast<UISegmentedControl*>(
        screen->navigationItem().rightBarButtonItem()->customView().get());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->titleForSegmentAtIndex(0), "查询");
    search->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_EQ(navigator.searchesOpened, 1);
    // The navigator is a local object, so it is uninstalled before it goes out of scope.
    ScreenNavigator::install(nullptr);
}

TEST_F(TableScreensTest, ATouchedRowIsCheckedAloneBeforeTheOwnerHears)
{
    ListOwner owner;
    auto list = autoLockList(owner);
    // Repeats a title on purpose, to show that marks go by title and not by row.
    list->addTableItem(std::string("1分钟"), "");
    show(list);
    EXPECT_EQ(list->title(), "自动锁屏设置");
    EXPECT_EQ(owner.inits, 1);
    // The owner has no current title yet, so its datainit marks nothing.
    EXPECT_EQ(marks(*list->table()), (std::vector{kNone, kNone, kNone, kNone}));

    tapRow(*list->table(), {0, 1});
    // Both rows titled "1分钟" carry the mark.
    EXPECT_EQ(marks(*list->table()), (std::vector{kNone, kCheck, kNone, kCheck}));
    // Recorded inside onClicked: the touched title was already the chosen one when the owner heard
    // of it.
    EXPECT_EQ(owner.marksWhenTold, (std::vector{false, true, false}));
    EXPECT_EQ(owner.current, "1分钟");

    tapRow(*list->table(), {0, 2});
    EXPECT_EQ(marks(*list->table()), (std::vector{kNone, kNone, kCheck, kNone}));
    // A null cell clears the choice.
    list->setSelpos(*list, nullptr);
    EXPECT_EQ(marks(*list->table()), (std::vector{kNone, kNone, kNone, kNone}));
}

TEST_F(TableScreensTest, ARowScrolledIntoSightShowsTheMarkOfItsTitle)
{
    ListOwner owner;
    auto list = std::make_shared<SimpleListTableViewC>("设置");
    list->attach(&owner);
    // More rows than fit the screen, so row 28 has no visible cell at first.
    for (int i = 0; i < 30; ++i)
        list->addTableItem("选项" + std::to_string(i), "");
    show(list);
    tapRow(*list->table(), {0, 0});
    owner.current = "选项28";
    list->setSelpos(*list, nullptr);
    // Choosing a title whose row is out of sight: its cell is found once it scrolls in.
    list->table()->scrollToRowAtIndexPath({0, 28}, UITableViewScrollPosition::Bottom, false);
    host.render();
    list->setSelpos(*list, list->getCellObj("选项28"));
    // Scrolling away and back makes the table fetch the row's cell anew, so the mark has to come
    // from the title and not from a cell that happened to keep it.
    list->table()->scrollToRowAtIndexPath({0, 0}, UITableViewScrollPosition::Top, false);
    host.render();
    list->table()->scrollToRowAtIndexPath({0, 28}, UITableViewScrollPosition::Bottom, false);
    host.render();
    EXPECT_EQ(list->table()->cellForRowAtIndexPath({0, 28})->accessoryType(), kCheck);
    // The neighbour shows that a reused cell does not carry the mark along.
    EXPECT_EQ(list->table()->cellForRowAtIndexPath({0, 27})->accessoryType(), kNone);
}

TEST_F(TableScreensTest, ChecksSurviveABackgroundTripWhileTheListIsOffTheStack)
{
    ListOwner owner;
    // Set before the first show, so datainit marks the third row when the list appears.
    owner.current = "5分钟";
    auto list = autoLockList(owner);
    show(list);
    nav->popViewControllerAnimated(false);
    host.render();

    host.enterBackground();
    host.enterForeground();
    // The owner refills the list while it is off the stack: its table still reloads.
    list->removeDictionaryData();
    for (const char* title : {"从不", "30秒", "1分钟", "5分钟"})
        list->addTableItem(std::string(title), "");
    list->flush();
    ASSERT_NE(list->table(), nullptr);
    EXPECT_EQ(list->table()->numberOfRowsInSection(0), 4);

    show(list);
    // One for each show: neither the background trip nor the flush counts as an appearance.
    EXPECT_EQ(owner.inits, 2);
    // The title 5分钟 moved from row 2 to row 3 when 30秒 was put in; the mark follows the title.
    EXPECT_EQ(marks(*list->table()), (std::vector{kNone, kNone, kNone, kCheck}));
    const Surface& picture = host.render();
    SavePictureOnFailure keep(picture);
    saveScreenshotForReview("single-choice-list");
}

class GroupedListTest : public TableScreensTest {
protected:
    // Clears first, so it can refill a list as well as fill a new one. Rows of one group are added
    // back to back, which is what keeps them in one section.
    void fillAccount(UITabelList& list)
    {
        list.removeallitem();
        const char* user[][2] = {{"用户名:", "hy8801"}, {"手机号:", "13800138000"},
            {"用户积分:", "120"}, {"用户等级:", "2"}};
        for (const auto& row : user)
            list.addTableItem2(std::string(row[0]), row[1], "用户信息");
        const char* rights[][2] = {
            {"Level-2行情", "2026-12-31 有效"}, {"资金流向", "已过期"}, {"个股诊断", "未开通"}};
        for (const auto& row : rights)
            list.addTableItem2(std::string(row[0]), row[1], "用户权限");
        list.flush();
    }
};

TEST_F(GroupedListTest, FourAndThreeRowsFallIntoTwoTitledSections)
{
    auto list = std::make_shared<UITabelList>("帐户信息");
    fillAccount(*list);
    show(list);
    UITableView& table = *list->table();
    EXPECT_EQ(list->title(), "帐户信息");
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(list->titleForHeaderInSection(table, 0), "用户信息");
    EXPECT_EQ(list->titleForHeaderInSection(table, 1), "用户权限");
    EXPECT_EQ(table.numberOfRowsInSection(0), 4);
    EXPECT_EQ(table.numberOfRowsInSection(1), 3);
    EXPECT_EQ(list->itemCount(), 7);

    auto* cell = dynamic_cast<customerLabelCell*>(table.cellForRowAtIndexPath({1, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->leftLabel().text(), "Level-2行情");
    EXPECT_EQ(cell->rightLabel().text(), "2026-12-31 有效");
    EXPECT_EQ(cell->leftLabel().frame().x, 20);
    // 320 * 0.4 + 30 = 158 with a width of 128, so the value ends at 286, inside the 320 point
    // row.
    EXPECT_EQ(cell->rightLabel().frame().x, 320 * 0.4 + 30);
    EXPECT_EQ(cell->rightLabel().frame().width, 320 * 0.4);
    EXPECT_EQ(cell->rightLabel().textAlignment(), TextAlignment::Right);
    EXPECT_EQ(cell->accessoryType(), kNone);

    const Surface& picture = host.render();
    SavePictureOnFailure keep(picture);
    saveScreenshotForReview("grouped-list");
}

TEST_F(GroupedListTest, SectionsTitlesAndRowsAgreeWhateverOrderTheGroupsComeIn)
{
    // The data source methods are called directly with a table that is in no window, so the
    // answers come from the list alone.
    UITabelList list("帐户信息");
    UITableView table({0, 0, 320, 400}, UITableViewStyle::Grouped);
    // An empty list still has one section, untitled and without rows.
    EXPECT_EQ(list.numberOfSectionsInTableView(table), 1);
    EXPECT_EQ(list.titleForHeaderInSection(table, 0), "");
    EXPECT_EQ(list.numberOfRowsInSection(table, 0), 0);

    // A group in two runs, and groups out of alphabetical order.
    auto sub = std::make_shared<UIViewController>();
    sub->setTitle("更多");
    list.addTableItem2(std::string("b1"), "1", "B");
    list.addTableItem2(std::string("a1"), "2", "A");
    list.addTableItem2(sub, "3", "B");
    // A section starts wherever the group differs from that of the row before, so B, A, B makes
    // three and the two runs of B stay apart.
    ASSERT_EQ(list.numberOfSectionsInTableView(table), 3);
    const Rows titles{"B", "A", "B"};
    const Rows names{"b1", "a1", "更多"};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(list.titleForHeaderInSection(table, s), titles[std::size_t(s)]);
        ASSERT_EQ(list.numberOfRowsInSection(table, s), 1);
        auto cell =
            std::dynamic_pointer_cast<customerLabelCell>(list.cellForRowAtIndexPath(table, {s, 0}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->leftLabel().text(), names[std::size_t(s)]);
    }
    // The row that holds a screen gets the disclosure arrow here, not the detail button seen in
    // the base table.
    auto last = list.cellForRowAtIndexPath(table, {2, 0});
    EXPECT_EQ(last->accessoryType(), UITableViewCellAccessoryType::DisclosureIndicator);
    // Sections or rows the table should not ask for give an empty cell, not a fault.
    EXPECT_NE(list.cellForRowAtIndexPath(table, {5, 0}), nullptr);
    EXPECT_NE(list.cellForRowAtIndexPath(table, {0, 9}), nullptr);

    list.removeallitem();
    // Back to the state of a new list, the one empty section included.
    EXPECT_EQ(list.numberOfSectionsInTableView(table), 1);
    EXPECT_EQ(list.numberOfRowsInSection(table, 0), 0);
    EXPECT_EQ(list.itemCount(), 0);
}

}  // namespace
