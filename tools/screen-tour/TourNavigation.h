#pragma once

#include "Tour.h"

#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Trade/ViewController/WTViewBaseController.h"
#include "Trade/ViewController/WTViewControllerMgr.h"
#include "UIKit/UIApplication.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class MinuteView;
class UIView;
class UIViewController;

// What the steps of every area share: where the screens are, where to tap, how long to wait.
constexpr double kSettleSeconds = 1;
// The navigation bar's left button: "登录" on the home screen, back on the others.
constexpr Point kNavigationBarLeftButton{30, 42};

UIViewController* topScreen();
template <typename Screen> Screen* screenIn(ScreenId slot)
{
    return dynamic_cast<Screen*>(OrvViewControllerMgr::Instance().screenAt(slot).get());
}
Point centreOf(const UIView& view);
// Lets the run loop go on for a while with nothing to wait for.
void settle(TourContext& tour, double seconds = kSettleSeconds);
// Names an alert over the screen as what the step's picture shows: for a step whose picture is of
// the alert it raised.
void nameAlertOver(TourContext& tour, const UIViewController* screen);
// Waits for the screen to come on top and names it the one the step's picture shows
// (TourContext::nameScreen); false when it did not come in time.
bool awaitScreen(
    TourContext& tour, const UIViewController* screen, double seconds = kSettleSeconds * 2);
// The step works on the screen, already on top: names it as above; false when it is not on top.
bool startsOn(TourContext& tour, const UIViewController* screen);
// The same as awaitScreen, then the screen drawn: a table makes the cells holding a form only as it lays out.
bool settleOn(TourContext& tour, const UIViewController* screen);
// The open alerts answered, back through the navigation bar to the home screen, then its "查询":
// the keypad with its keyboard up.
StepOutcome openKeypadFromHome(TourContext& tour);
// A keypad shortcut typed on the keypad on top, then return. Each key waits for the keypad's
// search of the text so far: an answer still on its way when return is typed would open the
// search results over the screen the shortcut opens.
bool typeShortcut(TourContext& tour, std::string_view digits);

// Checks of a step's picture (TourContext::checkPicture): the price range a chart draws holds the
// security's last price from its quote answer (`range` gives the lowest and highest price drawn,
// `lastPrice` the quote's, scaled as the records hold them; none without a quote), and a last
// price of 0, before the first trade of the day, is data the server did not give
// (TourContext::needData); an answered list shows a row.
void checkPriceRange(TourContext& tour, std::function<std::pair<int32_t, int32_t>()> range,
    std::function<std::optional<int32_t>()> lastPrice);
// The same for a chart screen's time-share chart, over the dynamic answer's last price.
void checkMinuteChartRange(TourContext& tour, const MinuteView& chart);
// Whether the engine holds minute values, and those of the futures contract: the futures charts
// draw no other contract's.
bool holdsMinuteValuesOf(const std::string& contract);
// The last price of the current security's dynamic answer (what the stock and index charts
// read) and of the security's quote answer (what the futures charts read, only the contract's
// own); none before either.
std::optional<int32_t> dynamicLastPrice();
std::optional<int32_t> securityQuoteLastPrice(const std::string& code);
template <typename List> void checkListShowsRows(TourContext& tour, const List& list)
{
    tour.checkPicture("a row of the answered list", [&list] { return !list.rows().empty(); });
}

// The pop-ups of the charts (the commentary alert) closed, as a user would before going on.
void closeAlerts(TourContext& tour);
// The commentary pop-up comes on the engine's timer whenever a new comment is served: the tour
// closes one before each step, as a user would, so that it covers no screen a step taps on.
void closeCommentaryPopUps(TourContext& tour);
// The chart screen on top (within `seconds`) with the minute group of `code` answered, or of the
// security it shows when no code is given (a shortcut opens a security of the client's own).
StepOutcome awaitChartOf(TourContext& tour, const UIViewController* chart,
    const std::optional<std::string>& code, double seconds = kSettleSeconds * 2);
// The device turned while a chart screen is on top: shown when its landscape pair shows in
// landscape and not in portrait.
template <typename Chart>
StepOutcome turnChart(TourContext& tour, Chart* chart, UIInterfaceOrientation orientation)
{
    closeAlerts(tour);
    if (!startsOn(tour, chart) || !tour.host.rotate(orientation))
        return StepOutcome::Failed;
    settle(tour, kSettleSeconds * 2);
    return chart->isLandscapeShown() == isLandscape(orientation) ? StepOutcome::Shown
                                                                 : StepOutcome::Failed;
}
// The first view of the key window's tree that matches, is shown and lies in the window (a page
// of a scroller turned away does not); none when there is none.
UIView* shownView(const std::function<bool(const UIView&)>& matches);
// On the screen on top, which holds the chart: a finger put down a third of the way across it, moved a little right and held: the
// cursor and its panel show while it is down, which the picture must show. Where the chart holds
// points only left of `heldUpTo` (a window x), the finger goes down and is held left of it. The
// finger lifts once the step is over, and the step after starts when the cursor has gone on its
// timer.
StepOutcome holdCursor(TourContext& tour, UIView* chart, std::function<bool()> panelShown,
    std::optional<double> heldUpTo = std::nullopt);
// The window x of the middle of a time-share chart's last held minute: before the close the day's
// minutes end left of the chart's right edge. None while it holds no minute.
std::optional<double> lastHeldMinuteX(const MinuteView& chart);
// The same on the shown chart of the kind (a time-share or K-line chart, with a float panel).
template <typename Chart> StepOutcome holdCursorOn(TourContext& tour)
{
    auto* chart = dynamic_cast<Chart*>(
        shownView([](const UIView& view) { return dynamic_cast<const Chart*>(&view) != nullptr; }));
    std::optional<double> heldUpTo;
    if constexpr (std::is_base_of_v<MinuteView, Chart>) {
        if (chart != nullptr)
            heldUpTo = lastHeldMinuteX(*chart);
        // Before the market opens the day has no minute point for the cursor's panel to show.
        if (chart != nullptr && !heldUpTo)
            return tour.missingData("a minute point of the day (none traded yet today)");
    }
    return holdCursor(
        tour, chart,
        [chart] { return chart->floatPanel() != nullptr && !chart->floatPanel()->isHidden(); },
        heldUpTo);
}

// The keypad from the search button of the screen on top's navigation bar, once it is shown.
bool openKeypadFromSearchButton(TourContext& tour, UIViewController& screen);
// The keypad's first row, once its list holds one (false when no list came).
bool tapFirstKeypadRow(TourContext& tour);
// The keypad's row of the list shown, as a user taps it.
void tapKeypadRow(TourContext& tour, int row);

// Trade screens: back on the trade grid, then its button of the function; or an item of the
// bottom tool bar of the trade screen on top. Either waits for the slot's screen.
StepOutcome tradeGridButton(TourContext& tour, int tag, TradeSlot slot);
StepOutcome tradeToolbar(TourContext& tour, WTViewBaseController::ToolbarItem item, TradeSlot slot);

// The steps of each area, in the order they are walked; each starts where the one before ended.
std::vector<TourStep> homeSteps();
std::vector<TourStep> marketMenuSteps();
std::vector<TourStep> accountSteps();
std::vector<TourStep> chartSteps();
std::vector<TourStep> klineChartSteps();
std::vector<TourStep> quotePanelSteps();
std::vector<TourStep> level2PanelSteps();
std::vector<TourStep> tradeSteps();
std::vector<TourStep> tradeFormSteps();
std::vector<TourStep> webPageSteps();
std::vector<TourStep> keypadSteps();
std::vector<TourStep> ownStockSteps();
std::vector<TourStep> quoteListSteps();
std::vector<TourStep> listScreenSteps();
std::vector<TourStep> stockChartSteps();
std::vector<TourStep> attentionSteps();
std::vector<TourStep> indexChartSteps();
std::vector<TourStep> fundListSteps();
std::vector<TourStep> fundChartSteps();
std::vector<TourStep> quoteDetailSteps();
std::vector<TourStep> commentarySteps();
std::vector<TourStep> settingsSteps();
std::vector<TourStep> futuresChartSteps();
std::vector<TourStep> listedShareSteps();
std::vector<TourStep> unreachedViewSteps();
