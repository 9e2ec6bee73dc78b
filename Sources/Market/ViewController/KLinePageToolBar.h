#pragma once

#include "Market/CustomClasses/CustomToolBar.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class CustomMenuView;
class CustomToolBarPopMenu;
class KLineChartView;
class UIScrollView;
class ViewBaseController;

// The tool bar along the foot of the portrait K-line page of the stock and index chart screens
// (page 1 of their scroller) with the pop-up that chooses which of its groups is open. The bar
// reports item taps to the screen and the pop-up its choices; the screen hands them back here.
// A screen with a landscape K-line page hands over that page's bar as the mirror: it carries
// the same groups and marks the same items, while the pop-up serves the page bar only.
class KLinePageToolBar {
public:
    // Whose bars a new cycle asks for, with its static record and quote: the engine's current
    // stock or index, or its current futures contract.
    enum class Quote { Stock, Futures };

    // `groups` in group order, each with its begin tags; the pop-up offers their titles.
    KLinePageToolBar(std::shared_ptr<UIScrollView> scroller, std::vector<CustomToolBarGroup> groups,
        ViewBaseController& owner, CustomToolBarOperation& operation);

    // The mirror bar, which must outlive this one; where it sits is its owner's business.
    void setMirror(CustomToolBar& mirror);

    // Makes both anew from the groups and puts them back on the page, the pop-up under the bar;
    // the mirror is filled anew where it sits.
    void rebuild();
    // The period group open, every group on its first selection, on both bars.
    void restoreDefaults();

    // A period item: every chart given switches to its cycle and the bars of `quote` come in one
    // group with the static record and the quote (nothing while no code is held or a chart is
    // missing); the item is selected either way. True when the charts switched.
    bool chooseCycle(std::span<KLineChartView* const> charts, int item, Quote quote);
    // Selects an item of a group (-1: none) on both bars and scrolls to it (to the first for none).
    void select(int group, int item);
    // Marks an item of a group on both bars, which stay where they are scrolled.
    void mark(int group, int item);

    // The group button: the pop-up comes in when put away, else goes out.
    void toggleChooser(const CustomToolBar* sender);
    void showChooser(bool animate);
    void hideChooser(bool animate);
    // A choice in the pop-up opens that group and names it on the switch button.
    void chooseGroup(int index);
    // The chart's cursor covers the bar while it shows.
    void setHiddenForCursor(bool hidden);

    CustomToolBarPopMenu& bar() const { return *bar_; }
    CustomMenuView& chooser() const { return *chooser_; }

private:
    void moveChooser(double top, bool animate);
    // The page bar, then the mirror when there is one.
    std::vector<CustomToolBar*> bars() const;

    std::shared_ptr<UIScrollView> scroller_;
    std::vector<CustomToolBarGroup> groups_;
    std::shared_ptr<CustomToolBarPopMenu> bar_;
    std::shared_ptr<CustomMenuView> chooser_;
    CustomToolBar* mirror_ = nullptr;
};
