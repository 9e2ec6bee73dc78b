/*
 * Walks the commentary screens in three steps, each reporting Failed when a screen or control it
 * needs is not there and otherwise the outcome of its wait for data. The first two steps meet in
 * the engine's realInfoList: one waits until it holds something, the other until it grows. The
 * last step watches the text its own page shows instead.
 */
#include "TourNavigation.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/ViewController/StockRealInfoListViewController.h"
#include "Market/ViewController/StockRelInfoViewController.h"
#include "Market/View/StockRelInfoView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <memory>

// The real-time commentary: the list opened by the keypad's shortcut "59", its next ten comments
// fetched by the footer at the end of the list, then the comment page (which no screen opens:
// pushed by hand) filled by its refresh button.

namespace {

StockRealInfoListViewController* commentaryList()
{
    return screenIn<StockRealInfoListViewController>(ScreenId::RealTimeCommentary);
}

std::size_t heldComments()
{
    return DataEngine::Instance().serviceTexts().realInfoList.size();
}

StepOutcome openFromKeypad(TourContext& tour)
{
    closeAlerts(tour);
    // Whichever screen is on top lends its search button, so this step needs no particular
    // starting screen.
    UIViewController* screen = topScreen();
    StockRealInfoListViewController* list = commentaryList();
    if (screen == nullptr || list == nullptr || !openKeypadFromSearchButton(tour, *screen))
        return StepOutcome::Failed;
    settle(tour);
    if (!typeShortcut(tour, "59"))
        return StepOutcome::Failed;
    if (!awaitScreen(tour, list))
        return StepOutcome::Failed;
    const StepOutcome data = tour.awaitData(
        "the real-time commentary list", kSettleSeconds * 5, [] { return heldComments() > 0; });
    settle(tour);
    return data;
}

// A drag up to the end of the list, then the footer's button.
StepOutcome loadMore(TourContext& tour)
{
    StockRealInfoListViewController* list = commentaryList();
    if (!startsOn(tour, list) || list->footer().isHidden())
        return StepOutcome::Failed;
    // Counted before the drags and the tap, since the wait below ends only on growth: with 10
    // held, 10 keeps waiting and 11 ends it.
    const std::size_t before = heldComments();
    const Point middle = centreOf(list->table());
    // Each drag runs 240 points upwards across the table's centre, 960 over the four.
    for (int i = 0; i < 4; ++i) {
        tour.host.drag({middle.x, middle.y + 120}, {middle.x, middle.y - 120}, 8);
        settle(tour);
    }
    // The button's centre is taken after the drags, because scrolling moves the footer.
    tour.host.tap(centreOf(list->loadMoreButton()));
    const StepOutcome data = tour.awaitData("older comments of the commentary list",
        kSettleSeconds * 5, [&] { return heldComments() > before; });
    settle(tour);
    return data;
}

StepOutcome commentPage(TourContext& tour)
{
    // Static, so one page is built on the first call and outlives the step.
    static const auto page = std::make_shared<StockRelInfoViewController>();
    const UIApplicationDelegate* delegate = UIApplication::sharedApplication().delegate();
    // A missing delegate also gives a null controller, so the one check below covers both.
    UINavigationController* nav = delegate ? delegate->navigationController() : nullptr;
    if (nav == nullptr)
        return StepOutcome::Failed;
    nav->pushViewController(page, true);
    if (!settleOn(tour, page.get()))
        return StepOutcome::Failed;
    tour.host.tap(centreOf(page->chrome().refreshButton()));
    const StepOutcome data = tour.awaitData("the text of a comment", kSettleSeconds * 5,
        [&] { return !page->page().shownText().empty(); });
    settle(tour);
    return data;
}

}  // namespace

std::vector<TourStep> commentarySteps()
{
    // The order matters: loadMore has to start on the list, which commentPage covers with its own
    // page.
    return {
        {"commentary-list", openFromKeypad},
        {"commentary-list-more", loadMore, nullptr, "commentary-list"},
        {"commentary-page", commentPage, nullptr, "commentary-list"},
    };
}
