/*
 * Runs a chart page's tool bar and the pop-up that picks its open group, and sends the requests
 * for a newly chosen cycle. The page bar and an optional mirror are filled from the same groups
 * and receive the same selections through bars(), while pop-up choices and hiding for the cursor
 * touch the page bar alone. The constructor only creates the bar and the pop-up; rebuild() fills
 * the bars and puts both views on the page, so it comes before any selection. Whether the pop-up
 * is open is read from its position in the scroller.
 */
#include "Market/ViewController/KLinePageToolBar.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/View/KLineChartView.h"
#include "Market/ViewController/ChartToolGroups.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIViewAnimation.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

constexpr int kChartBars = 150;
// The longest code a new cycle is asked for.
constexpr std::size_t kMaxCodeBytes = 128;
constexpr double kChooserWidth = 80;
constexpr double kChooserRowHeight = 30;
constexpr double kChooserSeconds = 0.2;

}  // namespace

KLinePageToolBar::KLinePageToolBar(std::shared_ptr<UIScrollView> scroller,
    std::vector<CustomToolBarGroup> groups, ViewBaseController& owner,
    CustomToolBarOperation& operation)
    : scroller_(std::move(scroller))
    , groups_(std::move(groups))
{
    const Rect scroll = scroller_->bounds();
    const double height = 1.42 * StandardFonts::GetSysFontHeight();
    // An x of one scroller width puts the bar on the second page. In a scroller of 320 by 400, a
    // bar 20 high gets y = 380 and so ends flush with the foot.
    bar_ = std::make_shared<CustomToolBarPopMenu>(
        Rect{scroll.width, scroll.height - height, scroll.width, height}, &owner);
    bar_->setScrollItemCountInPage(3);
    bar_->setScrollItemWidth(67);
    bar_->setNoneScrollItemWidth(65);
    bar_->setFlipPageBtnWidth(30);
    bar_->setHiddenBackgroundImg(true);
    bar_->attach(&operation);

    std::vector<std::string> titles;
    for (const CustomToolBarGroup& group : groups_)
        titles.push_back(group.title);
    // Counted before the titles are moved into the pop-up below. Three groups make it 3 * 30 = 90
    // points high; its top starts at the scroller's height, which is the closed position.
    const int rows = int(titles.size());
    chooser_ = std::make_shared<CustomMenuView>(
        Rect{scroll.width + 1, scroll.height, kChooserWidth, kChooserRowHeight * rows}, &owner);
    chooser_->setRowNum(rows);
    chooser_->setColNum(1);
    chooser_->setMenuItemsArray(std::move(titles));
    chooser_->setHiddenBoder(true);
    chooser_->setFillColor(UIColor{0.15, 0.15, 0.15, 0.85});
    chooser_->attach(&owner);
}

void KLinePageToolBar::setMirror(CustomToolBar& mirror)
{
    // A mirror set after rebuild() gets no groups from here until the next rebuild().
    mirror_ = &mirror;
}

std::vector<CustomToolBar*> KLinePageToolBar::bars() const
{
    std::vector<CustomToolBar*> all{bar_.get()};
    if (mirror_ != nullptr)
        all.push_back(mirror_);
    return all;
}

void KLinePageToolBar::rebuild()
{
    // Kept in group order, so a tag's position in this list equals the group number given to
    // addDicObject.
    std::vector<int> beginTags;
    for (const CustomToolBarGroup& group : groups_)
        beginTags.push_back(group.itemBeginTag);
    bar_->removeFromSuperview();
    for (CustomToolBar* bar : bars()) {
        // Emptied first, so that a repeated rebuild() starts afresh instead of adding to the
        // groups already there.
        bar->clearData();
        bar->clearViews();
        for (std::size_t group = 0; group < groups_.size(); ++group)
            bar->addDicObject(groups_[group], int(group));
        bar->addBeginTagObjectsFromArray(beginTags);
    }
    // The pop-up goes in before the bar, so the bar stays in front while the pop-up slides through
    // its place.
    scroller_->addSubview(chooser_);
    scroller_->addSubview(bar_);
}

void KLinePageToolBar::restoreDefaults()
{
    for (CustomToolBar* bar : bars())
        bar->expandToolBar(0, false);
    for (std::size_t group = 0; group < groups_.size(); ++group)
        select(int(group), groups_[group].selIndex);
}

bool KLinePageToolBar::chooseCycle(std::span<KLineChartView* const> charts, int item, Quote quote)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code =
        quote == Quote::Futures ? e.futuresProducts().productCode : e.security().stk_code;
    // none_of is true for an empty span, so emptiness needs its own test; without it bars would be
    // requested with no chart to show them.
    const bool chartsHeld = !charts.empty() &&
        std::ranges::none_of(charts, [](const KLineChartView* chart) { return chart == nullptr; });
    const bool switching = !code.empty() && code.size() <= kMaxCodeBytes && chartsHeld;
    if (switching) {
        for (KLineChartView* chart : charts)
            chart->reset(false);
        const int cycle = chart_tool_groups::cycleOfItem(item);
        {
            // Keep leaves requests already queued in place. The braces end the group before the
            // charts refresh their windows.
            RequestGroup group(e, QueueStart::Keep);
            e.requestSecuritySData(code);
            if (quote == Quote::Futures)
                e.requestSecurityDData(code);
            else
                e.requestDynamic(code);
            for (KLineChartView* chart : charts)
                chart->switchCycle(cycle);
            e.requestKline(code, int8_t(cycle), 0, kChartBars);
        }
        for (KLineChartView* chart : charts)
            chart->refreshWindow();
    }
    // Group 0 holds the periods. The item is selected even when nothing was switched, so only the
    // return value tells the caller which happened.
    select(0, item);
    return switching;
}

void KLinePageToolBar::select(int group, int item)
{
    for (CustomToolBar* bar : bars()) {
        bar->setSelBtnStatus(group, item);
        // An item of -1 marks nothing, and max() turns it into offset 0, which scrolls back to the
        // first item.
        bar->setToolBarOffset(group, std::max(item, 0));
    }
}

void KLinePageToolBar::mark(int group, int item)
{
    for (CustomToolBar* bar : bars())
        bar->setSelBtnStatus(group, item);
}

void KLinePageToolBar::toggleChooser(const CustomToolBar* sender)
{
    if (sender != bar_.get())
        return;
    // The closed position is exactly the scroller's height, so equality must count as closed.
    if (chooser_->frame().y >= scroller_->bounds().height)
        showChooser(true);
    else
        hideChooser(true);
}

// In, the pop-up sits on top of the bar; out, just below the visible area.
void KLinePageToolBar::showChooser(bool animate)
{
    // With a scroller 400 high, a pop-up of 90 and a bar of 20, the top is 400 - 90 - 20 = 290,
    // and the pop-up ends at 380 where the bar begins.
    moveChooser(
        scroller_->bounds().height - chooser_->frame().height - bar_->frame().height, animate);
}

void KLinePageToolBar::hideChooser(bool animate)
{
    moveChooser(scroller_->bounds().height, animate);
}

void KLinePageToolBar::moveChooser(double top, bool animate)
{
    // Shared by both paths: called alone it moves the pop-up at once, called between begin and
    // commit it is animated.
    const auto move = [this, top] {
        Rect frame = chooser_->frame();
        frame.y = top;
        chooser_->setFrame(frame);
    };
    if (!animate) {
        move();
        return;
    }
    // Slow at first, then quick.
    UIViewAnimation::beginAnimations("animationID");
    UIViewAnimation::setAnimationDuration(kChooserSeconds);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    move();
    UIViewAnimation::commitAnimations();
}

void KLinePageToolBar::chooseGroup(int index)
{
    if (index >= 0 && index < int(groups_.size())) {
        bar_->expandToolBar(index, true);
        bar_->setSwitchBtnTitle(groups_[std::size_t(index)].title);
    }
    // Also runs for an index outside the groups, which opens nothing but still closes the pop-up.
    hideChooser(false);
}

void KLinePageToolBar::setHiddenForCursor(bool hidden)
{
    bar_->setHiddenToolBar(hidden);
    // An open pop-up would be left hanging above a hidden bar. Showing the bar again does not
    // bring it back.
    if (hidden)
        hideChooser(false);
}
