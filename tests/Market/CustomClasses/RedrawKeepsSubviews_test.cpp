// Views that hold subviews of their own lay them out when their content or size changes: a
// redraw keeps the very same subviews, and a content change shows at the next frame without
// anyone asking for a redraw.

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/MinuteInfoBar.h"
#include "Market/CustomClasses/ScrollViewToolBar.h"
#include "Market/CustomClasses/WTCustomMenuView.h"
#include "Market/CustomClasses/WidgetTest.h"
#include "UIKit/UIButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Adds a view before its own descendants and leaves out the root. Comparing two such lists
// therefore notices a subview that was replaced, added, removed or reordered at any depth.
void collectSubtree(const UIView& view, std::vector<const UIView*>& found)
{
    for (const auto& subview : view.subviews()) {
        found.push_back(subview.get());
        collectSubtree(*subview, found);
    }
}

// The addresses serve for comparison only: the list owns nothing and its entries are not
// dereferenced.
std::vector<const UIView*> subtree(const UIView& view)
{
    std::vector<const UIView*> found;
    collectSubtree(view, found);
    return found;
}

// Marks the root and every descendant, so the next render redraws the nested views too and not
// just the outermost one.
void invalidateTree(UIView& view)
{
    view.setNeedsDisplay();
    for (const auto& subview : view.subviews()) {
        invalidateTree(*subview);
    }
}

// The cast is unchecked, so Menu must be the real class of the view; the case table pairs each
// reader with its factory. Cells that are not buttons are left out of the titles.
template <typename Menu> std::vector<std::string> cellTitles(const UIView& view)
{
    std::vector<std::string> titles;
    for (const auto& cell : static_cast<const Menu&>(view).cellViews()) {
        if (const auto* button = dynamic_cast<const UIButton*>(cell.get())) {
            titles.push_back(button->currentTitle());
        }
    }
    return titles;
}

// As with the menus, the view must really be a ScrollViewToolBar, because nothing checks the cast.
std::vector<std::string> stripTitles(const UIView& view)
{
    std::vector<std::string> titles;
    for (const auto& item : static_cast<const ScrollViewToolBar&>(view).itemButtons()) {
        titles.push_back(item->currentTitle());
    }
    return titles;
}

// The bar's content follows its width: the next page button keeps to its right end.
std::vector<std::string> nextPageButtonX(const UIView& view)
{
    // Returns a list rather than one value, so a missing button gives an empty list and a
    // duplicate gives two entries; both fail the comparison. The position is cut to whole points.
    std::vector<std::string> found;
    for (const auto& subview : static_cast<const MinuteInfoBarEx&>(view).container().subviews()) {
        if (dynamic_cast<const UIButton*>(subview.get()) != nullptr &&
            subview->tag() == MinuteInfoBarEx::kNextPageTag) {
            found.push_back(std::to_string(int(subview->frame().x)));
        }
    }
    return found;
}

// The futures form widens the change percent over the change while its second button shows.
std::vector<std::string> futuresBarLabels(const UIView& view)
{
    // Reads the container's current subviews and recognises them by address, so a label that has
    // been taken out of the container is not listed even though the bar still has it. The entries
    // follow subview order.
    const auto& bar = static_cast<const MinuteInfoBar&>(view);
    std::vector<std::string> shown;
    for (const auto& subview : bar.container().subviews()) {
        if (subview.get() == &bar.changeLabel()) {
            shown.emplace_back("change");
        } else if (subview.get() == &bar.changePercentLabel()) {
            shown.emplace_back("change percent " + std::to_string(int(subview->frame().width)));
        } else if (subview.get() == &bar.button2()) {
            shown.emplace_back("second button");
        }
    }
    return shown;
}

std::shared_ptr<UIView> functionMenu()
{
    // Two rows of three columns match the six titles exactly, and the case later replaces them
    // with three, leaving half the grid without a title.
    auto menu = std::make_shared<CustomMenuView>(Rect{0, 200, 320, 120}, nullptr);
    menu->setRowNum(2);
    menu->setColNum(3);
    menu->setMenuItemsArray({"首页", "排行", "资讯", "交易", "更多", "设置"});
    menu->SetMenuItemsIcnArray({"menu_functionList.png", "menu_recommand.png"});
    return menu;
}

std::shared_ptr<UIView> tradeMenu()
{
    // One row of four columns for four titles; the change to two leaves the row partly filled.
    auto menu = std::make_shared<WTCustomMenuView>(Rect{0, 300, 320, 60}, nullptr);
    menu->setRowNum(1);
    menu->setColNum(4);
    menu->setMenuItemsArray({"买入", "卖出", "撤单", "查询"});
    return menu;
}

std::shared_ptr<UIView> categoryStrip()
{
    // Both end buttons are hidden, and three items of 70 points take 210 of the 320, so the whole
    // strip fits without scrolling.
    auto bar = std::make_shared<ScrollViewToolBar>(Rect{0, 64, 320, 30}, nullptr);
    bar->setBtn1Hidden(true);
    bar->setBtn2Hidden(true);
    bar->setItemWidthInBar(70);
    bar->setScrollBarItems({"沪深A股", "上证A股", "深证A股"});
    bar->setHighlightSelectedItem(1);
    return bar;
}

// One factory for the three quote bar classes, returning the base type that the case table works
// with.
template <typename Bar> std::shared_ptr<UIView> quoteBar()
{
    return std::make_shared<Bar>(Rect{0, 20, 320, 45}, nullptr);
}

// Keeps the origin and height that quoteBar set and takes 20 points off the width. The next page
// button must move left by the same 20, from 291 to 271 or from 289 to 269.
void narrow(UIView& view)
{
    view.setFrame({0, 20, 300, 45});
}

class RedrawKeepsSubviewsTest : public WidgetTest {};

TEST_F(RedrawKeepsSubviewsTest, ARedrawKeepsTheSubviewsAndAChangeShowsAtTheNextFrame)
{
    // One scenario: make builds the view, change alters it through its own setters, and shown
    // reduces it to strings. Using strings for titles, positions and widths alike lets one loop
    // serve every kind of view.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UIView>()> make;
        std::function<void(UIView&)> change;
        std::function<std::vector<std::string>(const UIView&)> shown;
        std::vector<std::string> before, after;
    };
    // Each row must name matching types in its factory, change and reader, as the casts inside
    // them are static. In the futures row, showing the second button drops the change label and
    // widens the percent label from 76 to 90.
    const Case cases[] = {
        {"function menu", functionMenu,
            [](UIView& view) {
                static_cast<CustomMenuView&>(view).setMenuItemsArray({"自选", "行情", "资讯"});
            },
            cellTitles<CustomMenuView>, {"首页", "排行", "资讯", "交易", "更多", "设置"},
            {"自选", "行情", "资讯"}},
        {"trade menu", tradeMenu,
            [](UIView& view) {
                static_cast<WTCustomMenuView&>(view).setMenuItemsArray({"融资", "融券"});
            },
            cellTitles<WTCustomMenuView>, {"买入", "卖出", "撤单", "查询"}, {"融资", "融券"}},
        {"category strip", categoryStrip,
            [](UIView& view) {
                static_cast<ScrollViewToolBar&>(view).setScrollBarItems({"港股", "债券"});
            },
            stripTitles, {"沪深A股", "上证A股", "深证A股"}, {"港股", "债券"}},
        {"quote bar", quoteBar<MinuteInfoBarEx>, narrow, nextPageButtonX, {"291"}, {"271"}},
        {"fund quote bar", quoteBar<FundMinuteInfoBarEx>, narrow, nextPageButtonX, {"289"},
            {"269"}},
        {"futures quote bar", quoteBar<FutureMinuteInfoBar>,
            [](UIView& view) { static_cast<MinuteInfoBar&>(view).setBtn2Hidden(false); },
            futuresBarLabels, {"change", "change percent 76"},
            {"change percent 90", "second button"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = c.make();
        window->addSubview(view);
        render();
        // Taken after the first render, so subviews that are laid out during that frame are part
        // of the list.
        const std::vector<const UIView*> laidOut = subtree(*view);
        EXPECT_EQ(c.shown(*view), c.before);

        invalidateTree(*view);
        render();
        // Compares addresses and order, so rebuilding equal-looking subviews during a redraw would
        // fail here.
        EXPECT_EQ(subtree(*view), laidOut);

        // The subtree is not compared after this step, since new content may need other subviews;
        // only what is shown counts.
        c.change(*view);
        render();
        EXPECT_EQ(c.shown(*view), c.after);
        // Empties the window of this case's view, so that the next case renders on its own.
        view->removeFromSuperview();
    }
}

}  // namespace
