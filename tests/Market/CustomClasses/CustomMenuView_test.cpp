/*
 * Puts grid menus in a test window and checks where their cells land, what is drawn, and how taps
 * and slides play out. A test builds a menu that is already laid out, reads its icon and button
 * views back from the subviews, taps one and moves the test loop's time forward by hand. Taps come
 * back through a recording delegate, after a delay for grid cells and at once for rows of the
 * overflow list. The order matters: a layout must have run before cells can be read or tapped.
 */
#include "Market/CustomClasses/CustomMenuView.h"

#include "Graphics/RecordingContext.h"
#include "Market/CustomClasses/CustomMenuMoreList.h"
#include "Market/CustomClasses/WidgetTest.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIPopUpLayer.h"
#include "UIKit/UITableView.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the reported indexes in order of arrival, so a test sees a missing, doubled or misnumbered
// tap alike.
class MenuTaps : public CustomMenuOperation {
public:
    void menuItemClick(CustomMenuView*, int index) override { taps.push_back(index); }
    std::vector<int> taps;
};

// Numbers the titles from 0, so a title names its own index: titles(13) ends with 项12.
std::vector<std::string> titles(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("项" + std::to_string(i));
    }
    return names;
}

// Repeats three pictures in turn, so an index fixes its picture: entry 12 is pictures[12 % 3], the
// first one again. The overflow test relies on this.
std::vector<std::string> icons(int count)
{
    static const char* const pictures[] = {
        "menu_functionList.png", "menu_recommand.png", "menu_settings.png"};
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(pictures[i % 3]);
    }
    return names;
}

class CustomMenuViewTest : public WidgetTest {
protected:
    // Renders before returning, because the cells exist only after a layout. The window keeps the
    // menu too, so a test that wants it destroyed must remove it from the window as well as drop
    // its own pointer.
    std::shared_ptr<CustomMenuView> makeMenu(
        const Rect& frame, int rows, int columns, int titleCount, int iconCount)
    {
        auto menu = std::make_shared<CustomMenuView>(frame, nullptr);
        menu->setRowNum(rows);
        menu->setColNum(columns);
        menu->setMenuItemsArray(titles(titleCount));
        menu->SetMenuItemsIcnArray(icons(iconCount));
        menu->attach(&delegate);
        window->addSubview(menu);
        render();
        return menu;
    }
    // The cells of the last layout: each an icon view followed by its button.
    static std::vector<std::pair<UIImageView*, UIButton*>> cells(const CustomMenuView& menu)
    {
        // Pairs each button with the last image view before it, which relies on the menu adding a
        // cell's icon view first, even for a cell without a picture. The pointers are not owning
        // and hold only while the menu keeps these subviews.
        std::vector<std::pair<UIImageView*, UIButton*>> found;
        UIImageView* icon = nullptr;
        for (const auto& view : menu.subviews()) {
            if (auto* image = dynamic_cast<UIImageView*>(view.get())) {
                icon = image;
            } else if (auto* button = dynamic_cast<UIButton*>(view.get())) {
                found.emplace_back(icon, button);
            }
        }
        return found;
    }

    MenuTaps delegate;
};

// Cell sizes are whole numbers: 320 / 3 gives 106, so the third cell starts at 2 * 106 = 212 and
// its 70-point icon box at 212 + (106 - 70) / 2 = 230. With four columns cell 5 is row 1, column
// 1; its button is 79 wide and starts at x 79, and the margin of 4.5 becomes 4, giving 83.
TEST_F(CustomMenuViewTest, CellsAreCutFromTheGridWithTheIconBoxCentred)
{
    struct Case {
        const char* name;
        int rows, columns, titles, icons;
        Rect frame;
        size_t cell;
        Rect iconFrame, buttonFrame;
    };
    const Case cases[] = {
        {"1x3 first cell", 1, 3, 3, 3, {0, 0, 320, 60}, 0, {18, 1, 70, 55}, {0, 0, 106, 57}},
        {"1x3 last cell", 1, 3, 3, 3, {0, 0, 320, 60}, 2, {230, 1, 70, 55}, {212, 0, 106, 57}},
        {"2x4 cell 5", 2, 4, 8, 8, {0, 0, 320, 120}, 5, {83, 61, 70, 55}, {79, 59, 79, 57}},
        // An icon list shorter than the titles: the cell past its end has its title alone.
        {"no icon past the list", 1, 3, 3, 2, {0, 0, 320, 60}, 2, {230, 1, 70, 55},
            {212, 0, 106, 58}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto menu = makeMenu(c.frame, c.rows, c.columns, c.titles, c.icons);
        const auto laid = cells(*menu);
        // Stops here when cells are missing, since the next line indexes the vector without a
        // check.
        ASSERT_EQ(laid.size(), size_t(c.titles));
        const auto [icon, button] = laid[c.cell];
        EXPECT_EQ(icon->frame(), c.iconFrame);
        EXPECT_EQ(button->frame(), c.buttonFrame);
        EXPECT_EQ(button->currentTitle(), "项" + std::to_string(c.cell));
        EXPECT_EQ(button->tag(), int(c.cell));
        // Takes the menu out, so the next case's menu does not share the window with it.
        menu->removeFromSuperview();
    }
}

// The cells made while drawing do not make the menu draw again: the window settles.
TEST_F(CustomMenuViewTest, LayoutSettles)
{
    const auto menu = makeMenu({0, 0, 320, 60}, 1, 3, 3, 3);
    const auto cellsBefore = cells(*menu);
    render();
    EXPECT_FALSE(window->needsFrame());
    // Compares view pointers, so cells rebuilt as new objects would fail here even with the same
    // frames.
    EXPECT_EQ(cells(*menu), cellsBefore);
}

// Another number of rows or columns moves the lines as well as the cells.
TEST_F(CustomMenuViewTest, ANewGridRedrawsItsLines)
{
    const auto menu = makeMenu({0, 0, 320, 60}, 1, 3, 3, 3);
    menu->setRowNum(2);
    EXPECT_TRUE(menu->needsDisplay());
    // Draws in between to lower the flag; otherwise the second check would pass on what setRowNum
    // left behind.
    render();
    menu->setColNum(4);
    EXPECT_TRUE(menu->needsDisplay());
}

// Three rows of four give 12 cells. With 13 titles and 13 icons the last cell turns into 更多, and
// the item it displaces moves to the list with the rest: 13 - 11 = 2 entries, items 11 and 12.
TEST_F(CustomMenuViewTest, TwelfthCellReadsMoreOnlyWithMoreThanTwelveTitlesAndIcons)
{
    const auto withIcons = makeMenu({0, 0, 320, 240}, 3, 4, 13, 13);
    auto laid = cells(*withIcons);
    ASSERT_EQ(laid.size(), 12u);
    EXPECT_EQ(laid[10].second->currentTitle(), "项10");
    EXPECT_EQ(laid[11].second->currentTitle(), "更多");
    EXPECT_TRUE(withIcons->isMoreMenu());
    ASSERT_EQ(withIcons->moreList().items().size(), 2u);
    EXPECT_EQ(withIcons->moreList().items()[0].title, "项11");
    EXPECT_EQ(withIcons->moreList().items()[1].iconName, "menu_functionList.png");
    withIcons->removeFromSuperview();

    // Without icons the same 13 titles open no list: cell 11 keeps its own title and the
    // thirteenth title gets no cell.
    const auto titlesOnly = makeMenu({0, 0, 320, 240}, 3, 4, 13, 0);
    laid = cells(*titlesOnly);
    ASSERT_EQ(laid.size(), 12u);
    EXPECT_EQ(laid[11].second->currentTitle(), "项11");
    EXPECT_FALSE(titlesOnly->isMoreMenu());
    EXPECT_TRUE(titlesOnly->moreList().items().empty());
}

// The lines divide the area left inside the margin: (320 - 8) / 4 = 78, so the verticals stand at
// 4 + 78 = 82, then 160 and 238. The horizontal lies at 4 + (120 - 8) / 2 = 60. There is no line
// along the outer edges.
TEST_F(CustomMenuViewTest, GridLinesRunInsideTheFourPointMargin)
{
    const auto menu = makeMenu({0, 0, 320, 120}, 2, 4, 8, 0);
    RecordingContext context;
    {
        GraphicsContext::Scope scope(context);
        menu->drawRect(menu->bounds());
    }
    std::vector<std::pair<Point, Point>> lines;
    const auto& ops = context.operations();
    for (size_t i = 0; i + 1 < ops.size(); ++i) {
        // Counts a line only where a LineTo directly follows its MoveTo, so a longer path would
        // yield just its first segment.
        if (ops[i].kind == RecordingContext::Kind::MoveTo &&
            ops[i + 1].kind == RecordingContext::Kind::LineTo) {
            lines.emplace_back(ops[i].points[0], ops[i + 1].points[0]);
        }
    }
    const std::vector<std::pair<Point, Point>> expected = {
        {{4, 60}, {316, 60}},
        {{82, 4}, {82, 116}},
        {{160, 4}, {160, 116}},
        {{238, 4}, {238, 116}},
    };
    EXPECT_EQ(lines, expected);
    const auto strokes = context.operations(RecordingContext::Kind::StrokePath);
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(strokes[0].color, (Color{0.204f, 0.188f, 0.208f, 0.8f}));
}

TEST_F(CustomMenuViewTest, PanelStyleFollowsTheBorderFlagAndFillColour)
{
    const auto menu = makeMenu({0, 0, 320, 60}, 1, 3, 3, 3);
    EXPECT_EQ(menu->layer().cornerRadius(), 10);
    EXPECT_EQ(menu->layer().borderWidth(), 2.5);
    EXPECT_EQ(menu->layer().borderColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(menu->backgroundColor(), (Color{0.076f, 0.076f, 0.076f, 0.95f}));

    // This menu never enters the window: the border flag and the fill colour must take effect in
    // the setters, without a layout or a draw.
    auto chooser = std::make_shared<CustomMenuView>(Rect{0, 0, 80, 90}, nullptr);
    chooser->setHiddenBoder(true);
    chooser->setFillColor({0.15f, 0.15f, 0.15f, 0.85f});
    EXPECT_EQ(chooser->layer().borderColor(), Color::black());
    EXPECT_EQ(chooser->backgroundColor(), (Color{0.15f, 0.15f, 0.15f, 0.85f}));
}

// The two advances add up to exactly kTapDelay, so the tap must stay silent just before the
// deadline and arrive on it.
TEST_F(CustomMenuViewTest, TapReachesTheDelegateOnlyAfterTheDelay)
{
    const auto menu = makeMenu({0, 0, 320, 60}, 1, 3, 3, 3);
    tapCentre(*cells(*menu)[1].second);
    loop().advance(CustomMenuView::kTapDelay - 0.01);
    EXPECT_TRUE(delegate.taps.empty());
    loop().advance(0.01);
    EXPECT_EQ(delegate.taps, std::vector<int>{1});
}

TEST_F(CustomMenuViewTest, TapPendingWhenTheMenuGoesReachesNoOne)
{
    auto menu = makeMenu({0, 0, 320, 60}, 1, 3, 3, 3);
    tapCentre(*cells(*menu)[2].second);
    // Both steps are needed to end the menu, as the window holds it besides this pointer. The tap
    // is still waiting in the loop at that moment.
    menu->removeFromSuperview();
    menu.reset();
    loop().advance(1);
    EXPECT_TRUE(delegate.taps.empty());
}

TEST_F(CustomMenuViewTest, TapWithTheDelegateGoneDoesNothing)
{
    auto gone = std::make_unique<MenuTaps>();
    const auto menu = makeMenu({0, 0, 320, 60}, 1, 3, 3, 3);
    menu->attach(gone.get());
    tapCentre(*cells(*menu)[0].second);
    // Nobody detaches the delegate, so the menu itself has to notice that it is gone. The
    // fixture's delegate, attached earlier, must not receive the tap in its place.
    gone.reset();
    loop().advance(1);
    EXPECT_TRUE(delegate.taps.empty());
}

// The raise is animated and needs loop time before its end position can be read; the lowering
// passes false and is in place on return. Position alone changes, the size stays 320 by 60.
TEST_F(CustomMenuViewTest, SlidesBetweenTheHiddenAndTheShownPosition)
{
    const auto menu = makeMenu({0, 445, 320, 60}, 1, 3, 3, 3);
    menu->setMenuHiddenPos({0, 445});
    menu->setMenuShowPos({0, 284});
    menu->showMenuView(true);
    loop().advance(0.3);
    EXPECT_EQ(menu->frame(), (Rect{0, 284, 320, 60}));
    menu->removeMenuView(false);
    EXPECT_EQ(menu->frame(), (Rect{0, 445, 320, 60}));
}

TEST_F(CustomMenuViewTest, MoreCellOpensTheOverflowListInThePopUpLayer)
{
    const auto menu = makeMenu({0, 284, 320, 180}, 3, 4, 14, 14);
    menu->setMenuShowPos({0, 284});
    menu->setMenuHiddenPos({0, 445});
    const CustomMenuMoreList& list = menu->moreList();
    tapCentre(*cells(*menu)[11].second);
    // The list is presented when the tap delay ends; the further 0.2 seconds let the panel finish
    // rising before its frame is read.
    loop().advance(CustomMenuView::kTapDelay);
    ASSERT_TRUE(UIPopUpLayer::of(*window).isPresenting(*list.panel()));
    loop().advance(0.2);
    // Raised so that its bottom meets the menu's bottom; the menu went down at once.
    const Rect panel = list.panel()->frame();
    EXPECT_EQ(panel.y + panel.height, 284 + 180);
    EXPECT_EQ(menu->frame().y, 445);
    render();
    saveScreenshotForReview("grid-menu-overflow");

    // The second row is item 12.
    list.table().delegate()->didSelectRowAtIndexPath(
        list.table(), NSIndexPath::indexPathForRow(1, 0));
    // The row is turned back into a menu index: the list begins at item 11, so row 1 is 11 + 1 =
    // 12. The report comes without any loop time, unlike a tap on a cell.
    EXPECT_EQ(delegate.taps, std::vector<int>{12});
    EXPECT_FALSE(UIPopUpLayer::of(*window).isPresenting(*list.panel()));
}

TEST_F(CustomMenuViewTest, CloseButtonLowersTheListAndRaisesTheMenu)
{
    const auto menu = makeMenu({0, 284, 320, 180}, 3, 4, 14, 14);
    menu->setMenuShowPos({0, 284});
    menu->setMenuHiddenPos({0, 445});
    tapCentre(*cells(*menu)[11].second);
    // One advance covers both the tap delay and the rise of the panel.
    loop().advance(0.3);
    tapCentre(menu->moreList().closeButton());
    EXPECT_FALSE(UIPopUpLayer::of(*window).hasMenus());
    EXPECT_EQ(menu->frame().y, 284);
    // Neither the 更多 cell nor the close button counts as a menu item, so the delegate hears of
    // neither.
    EXPECT_TRUE(delegate.taps.empty());
}

TEST_F(CustomMenuViewTest, ScreenshotOfTheFunctionMenu)
{
    const auto menu = makeMenu({0, 284, 320, 60}, 1, 3, 3, 0);
    menu->setMenuItemsArray({"功能表", "推荐好友", "系统设置"});
    menu->SetMenuItemsIcnArray(
        {"menu_functionList.png", "menu_recommand.png", "menu_settings.png"});
    // The titles and icons were replaced after makeMenu had already rendered, so the menu has to
    // be drawn again for its cells to show them.
    menu->setNeedsDisplay();
    const auto big = makeMenu({0, 20, 320, 120}, 2, 4, 8, 8);
    render();
    saveScreenshotForReview("grid-function-menu");
    EXPECT_EQ(cells(*menu)[1].second->currentTitle(), "推荐好友");
}

}  // namespace
