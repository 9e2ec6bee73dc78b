/*
 * Drives the client by taps, typed keys and touches on the headless host, then runs the loop until
 * the expected screen or data is there. The functions that wait for a screen or start on one also
 * name it in the tour context, and the last one named is what the step's picture is held against.
 * Checks of the picture and the lifting of a held finger are only registered here, as lambdas that
 * run later, so whatever they refer to must live until the step is over. Tap points are window
 * coordinates, taken from the views where possible.
 */
#include "TourNavigation.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/QueryState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/View/MinuteView.h"
#include "Market/ViewController/KeypadController.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"
#include "UIKit/UIViewController.h"

#include <algorithm>

UIViewController* topScreen()
{
    return OrvViewControllerMgr::Instance().topScreen();
}

Point centreOf(const UIView& view)
{
    // Converting to a null view gives window coordinates, which the host's taps take. A view from
    // x 10 that is 40 wide has its centre at 30.
    const Rect frame = view.convertRect(view.bounds(), nullptr);
    return {frame.x + frame.width / 2, frame.y + frame.height / 2};
}

void checkPriceRange(TourContext& tour, std::function<std::pair<int32_t, int32_t>()> range,
    std::function<std::optional<int32_t>()> lastPrice)
{
    // Before the market opens the quote's last price is 0: no price at all, not one out of range.
    tour.needData("a last price of the security (none traded yet today)",
        [lastPrice] { return lastPrice().value_or(0) != 0; });
    // Price and range are read when the check runs, not when it is registered. Both ends count as
    // inside: for a range of 950 to 1050 a last price of 1050 holds and 1051 does not. Without a
    // quote the check does not hold.
    tour.checkPicture("the quote's last price in the chart's price range",
        [range = std::move(range), lastPrice = std::move(lastPrice)] {
            const std::optional<int32_t> last = lastPrice();
            const auto [low, high] = range();
            return last && low <= *last && *last <= high;
        });
}

void checkMinuteChartRange(TourContext& tour, const MinuteView& chart)
{
    // The chart is kept by pointer until the check runs, so it must still exist then.
    checkPriceRange(
        tour,
        [shown = &chart] { return std::pair(shown->priceminvalue(), shown->prciemaxvalue()); },
        dynamicLastPrice);
}

bool holdsMinuteValuesOf(const std::string& contract)
{
    const SecurityMinVal* values = DataEngine::Instance().minuteValuesOf(contract);
    return values != nullptr && !values->minvallist.empty();
}

std::optional<int32_t> dynamicLastPrice()
{
    const auto& quote = DataEngine::Instance().security().stk_dynamic;
    return quote ? std::optional(quote->newprice) : std::nullopt;
}

std::optional<int32_t> securityQuoteLastPrice(const std::string& code)
{
    const SecurityDynamic* quote = DataEngine::Instance().dynamicOf(code);
    return quote ? std::optional(quote->newprice) : std::nullopt;
}

void settle(TourContext& tour, double seconds)
{
    // The condition never holds, so the loop runs for the whole time.
    tour.runUntil(seconds, [] { return false; });
}

void TourContext::nameScreen(const UIViewController* screen)
{
    // A null screen still replaces what was named before, but with a check that cannot hold.
    onTop = OnTop{"the screen the step reached, no alert over it", [screen] {
                      return screen != nullptr && topScreen() == screen &&
                          UIAlertView::visibleAlerts().empty();
                  }};
}

void nameAlertOver(TourContext& tour, const UIViewController* screen)
{
    tour.onTop = TourContext::OnTop{"an alert over the screen the step reached", [screen] {
                                        return screen != nullptr && topScreen() == screen &&
                                            !UIAlertView::visibleAlerts().empty();
                                    }};
}

bool awaitScreen(TourContext& tour, const UIViewController* screen, double seconds)
{
    tour.nameScreen(screen);
    return tour.runUntil(seconds, [&] { return topScreen() == screen; });
}

bool startsOn(TourContext& tour, const UIViewController* screen)
{
    tour.nameScreen(screen);
    return screen != nullptr && topScreen() == screen;
}

bool settleOn(TourContext& tour, const UIViewController* screen)
{
    // The screen gets up to 3 seconds. The settling and drawing follow even when it did not come,
    // and only the result tells the caller.
    const bool reached = awaitScreen(tour, screen, kSettleSeconds * 3);
    settle(tour);
    tour.host.render();
    return reached;
}

namespace {

// An alert's "关闭" where it has one (the commentary pop-up's first button, "更多", opens the
// commentary list), else its first button.
void closeAlert(TourContext& tour, UIAlertView& alert)
{
    int close = 0;
    for (int i = 0; i < alert.numberOfButtons(); ++i) {
        if (alert.buttonTitleAtIndex(i) == "关闭")
            close = i;
    }
    // A finger of its own: a cursor step holds the first one down on its chart, and a pop-up
    // that comes meanwhile must still close (a second touch-down of a held finger is ignored,
    // and its lift would end the held touch instead).
    constexpr int kAlertFinger = 1;
    if (UIButton* button = alert.buttonAtIndex(close))
        tour.host.tap(centreOf(*button), kAlertFinger);
    settle(tour);
}

}  // namespace

void closeAlerts(TourContext& tour)
{
    for (const auto& alert : UIAlertView::visibleAlerts())
        closeAlert(tour, *alert);
}

void closeCommentaryPopUps(TourContext& tour)
{
    // Closing one runs the loop a while, in which the next may come: close them until none is
    // shown (a few rounds at most, should one not close).
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        // Taken anew each round, as the last round's closing and settling may have changed what is
        // visible. Alerts with another title are left open.
        const auto alerts = UIAlertView::visibleAlerts();
        const auto popUp = std::find_if(alerts.begin(), alerts.end(),
            [](const auto& alert) { return alert->title() == "实时解盘提示"; });
        if (popUp == alerts.end())
            return;
        closeAlert(tour, **popUp);
    }
}

namespace {

UIView* shownViewIn(
    UIView& view, const Rect& window, const std::function<bool(const UIView&)>& matches)
{
    // A hidden or fully transparent view hides its whole subtree, so the search stops here. A view
    // outside the window does not stop it, as its subviews may still lie inside.
    if (view.isHidden() || view.alpha() <= 0)
        return nullptr;
    const Rect frame = view.convertRect(view.bounds(), nullptr);
    // The comparisons are strict, so touching edges do not count: in a window 320 wide, a page
    // that starts at x 320 is outside.
    const bool inWindow = frame.x < window.x + window.width && window.x < frame.x + frame.width &&
        frame.y < window.y + window.height && window.y < frame.y + frame.height;
    if (inWindow && matches(view))
        return &view;
    for (const auto& subview : view.subviews()) {
        if (UIView* found = shownViewIn(*subview, window, matches))
            return found;
    }
    return nullptr;
}

// How long the cursor stays after the finger lifts, and a little more.
constexpr double kCursorHideSeconds = 3.5;
// How far the finger moves right once down.
constexpr double kCursorMove = 12;

}  // namespace

UIView* shownView(const std::function<bool(const UIView&)>& matches)
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    return window != nullptr ? shownViewIn(*window, window->bounds(), matches) : nullptr;
}

StepOutcome holdCursor(TourContext& tour, UIView* chart, std::function<bool()> panelShown,
    std::optional<double> heldUpTo)
{
    closeAlerts(tour);
    UIViewController* screen = topScreen();
    // The chart must belong to the top screen, else the finger would land on whatever covers it.
    // isViewLoaded comes before view(), which in UIKit loads a view not yet there.
    if (chart == nullptr || screen == nullptr || !screen->isViewLoaded() ||
        !chart->isDescendantOfView(screen->view().get()) || !startsOn(tour, screen))
        return StepOutcome::Failed;
    const Rect frame = chart->convertRect(chart->bounds(), nullptr);
    Point down{frame.x + frame.width / 3, frame.y + frame.height / 3};
    // Leaves room for the move. On a chart from x 0 to 320 with heldUpTo 50, the finger goes down
    // at 38 and is held at 50. With heldUpTo 5 it goes down at 1, just inside the left edge, and
    // is held at 5.
    if (heldUpTo)
        down.x = std::max(frame.x + 1, std::min(down.x, *heldUpTo - kCursorMove));
    const Point held{
        std::min(down.x + kCursorMove, heldUpTo.value_or(down.x + kCursorMove)), down.y};
    tour.host.touchDown(down);
    settle(tour, kSettleSeconds / 4);
    tour.host.touchMove(held);
    settle(tour, kSettleSeconds / 2);
    tour.checkPicture("the cursor's panel", std::move(panelShown));
    // The finger must still be down when the picture is taken, so the lift waits for the end of
    // the step. The point is copied because this function has returned by then.
    tour.undoAfterStep.push_back([&tour, held] {
        tour.host.touchUp(held);
        settle(tour, kCursorHideSeconds);
    });
    return StepOutcome::Shown;
}

std::optional<double> lastHeldMinuteX(const MinuteView& chart)
{
    // The minutes come from the trend MinuteView shares between charts; the chart passed in gives
    // only the geometry.
    const StkMinute* minute = MinuteView::shownTrend();
    if (minute == nullptr || minute->mins.empty())
        return std::nullopt;
    const Rect frame = chart.convertRect(chart.bounds(), nullptr);
    const double slotWidth = chart.rtMin().width / MinuteView::minutePointCount();
    // Taking half a slot off gives the middle of the last minute. If a slot is 1.25 wide and 4
    // minutes are held, that is 3.5 * 1.25 = 4.375 right of the plot's left edge.
    return frame.x + chart.rtMin().x + (double(minute->mins.size()) - 0.5) * slotWidth;
}

bool openKeypadFromSearchButton(TourContext& tour, UIViewController& screen)
{
    tour.host.render();
    const auto& search = screen.navigationItem().rightBarButtonItem();
    if (search == nullptr || search->customView() == nullptr)
        return false;
    tour.host.tap(centreOf(*search->customView()));
    auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    return keypad != nullptr && awaitScreen(tour, keypad);
}

namespace {

constexpr int kMostBacks = 6;
// The tool bar's first item, "首页", on a 320 x 480 screen.
constexpr Point kHomeToolbarItem{26, 460};

}  // namespace

bool typeShortcut(TourContext& tour, std::string_view digits)
{
    auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    // startsOn also turns down a null keypad, so it can be used freely below.
    if (!startsOn(tour, keypad))
        return false;
    for (const char key : digits) {
        tour.host.typeText(std::string(1, key));
        // On a time-out the keys typed so far stay on the keypad and return is not typed.
        if (!tour.runUntil(kSettleSeconds * 3, [&] { return !keypad->isWaiting(); }))
            return false;
    }
    tour.host.typeText("\n");
    return true;
}

StepOutcome openKeypadFromHome(TourContext& tour)
{
    closeAlerts(tour);
    UIViewController* home = OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get();
    // The loop must stop as soon as home is on top, because there the same button is the login. A
    // tap that leads to a screen in between waits out its full second before the next one.
    for (int backs = 0; backs < kMostBacks && topScreen() != home; ++backs) {
        tour.host.tap(kNavigationBarLeftButton);
        tour.runUntil(kSettleSeconds, [&] { return topScreen() == home; });
    }
    // A screen whose left button is no way back (a list's "决策系统") still has the tool bar's
    // "首页".
    if (topScreen() != home) {
        tour.host.tap(kHomeToolbarItem);
        tour.runUntil(kSettleSeconds * 2, [&] { return topScreen() == home; });
    }
    if (home == nullptr || topScreen() != home || !openKeypadFromSearchButton(tour, *home))
        return StepOutcome::Failed;
    if (!tour.runUntil(kSettleSeconds * 2, [] { return UIKeyboard::shared().isShown(); }))
        return StepOutcome::Failed;
    settle(tour);
    return StepOutcome::Shown;
}

bool tapFirstKeypadRow(TourContext& tour)
{
    auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    const auto& rows = DataEngine::Instance().queries().securityQueryData;
    // On a time-out awaitData leaves the missing data named in the tour context, though the caller
    // sees only false.
    if (keypad == nullptr || tour.awaitData("the keypad search's matches", kSettleSeconds * 3, [&] {
            return !rows.empty();
        }) != StepOutcome::Shown)
        return false;
    settle(tour);
    tapKeypadRow(tour, 0);
    return true;
}

// The row must exist in the list shown; tapFirstKeypadRow waits for a match before it calls this.
void tapKeypadRow(TourContext& tour, int row)
{
    auto* keypad = screenIn<KeypadController>(ScreenId::Keypad);
    if (keypad == nullptr)
        return;
    tour.host.render();
    UITableView& table = keypad->table();
    const Rect shown = table.convertRect(
        table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)), nullptr);
    tour.host.tap({shown.x + shown.width / 3, shown.y + shown.height / 2});
}

StepOutcome awaitChartOf(TourContext& tour, const UIViewController* chart,
    const std::optional<std::string>& code, double seconds)
{
    // A screen that does not come is a failure against any server, while data that does not come
    // is left to awaitData, which skips the step against a remote one.
    if (chart == nullptr || !awaitScreen(tour, chart, seconds))
        return StepOutcome::Failed;
    const DataEngine& engine = DataEngine::Instance();
    const auto& security = engine.security();
    const StepOutcome outcome =
        tour.awaitData("the minute trend and quote of " + code.value_or("the security shown"),
            kSettleSeconds * 3, [&] {
                // The security is compared as well, so that a trend and quote of the one shown
                // before do not end the wait. Without a code, whichever security is open will do.
                return (code ? security.stk_code == *code : !security.stk_code.empty()) &&
                    engine.minuteTrendOf(security.stk_code) && security.stk_dynamic;
            });
    // Done even when the data is missing, since after a skipped step the walk goes on from this
    // screen.
    settle(tour);
    closeAlerts(tour);
    return outcome;
}
