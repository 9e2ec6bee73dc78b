#include "TourNavigation.h"

#include "Market/ViewController/BroPageController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "UIKit/UIAlertView.h"
#include "Web/UIWebView.h"

// The web pages, from the local page server: the front page's first headline opens its article
// in the web page screen, and the article's "在线交易" link is a command the application answers
// with its own notice.

namespace {

constexpr Point kFirstHeadline{100, 266};
constexpr Point kTradeLink{290, 367};

BroPageController& webPageScreen()
{
    return dynamic_cast<BroPageController&>(
        *OrvViewControllerMgr::Instance().screenAt(ScreenId::WebPage));
}

// The trade screens the tour leaves last have no way home of their own but the grid's "退出";
// the screens' common way back to the root stands in for it.
StepOutcome backHome(TourContext& tour)
{
    OrvViewControllerMgr::Instance().popToRootView();
    return settleOn(tour, OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get())
        ? StepOutcome::Shown
        : StepOutcome::Failed;
}

StepOutcome newsPage(TourContext& tour)
{
    tour.host.tap(kFirstHeadline);
    BroPageController& page = webPageScreen();
    const bool shown = tour.runUntil(kSettleSeconds * 5, [&] {
        return topScreen() == &page && !page.webView().isHidden() && !page.webView().isLoading();
    });
    if (!shown || !startsOn(tour, &page))
        return StepOutcome::Failed;
    settle(tour);
    return StepOutcome::Shown;
}

StepOutcome linkCommand(TourContext& tour)
{
    if (!startsOn(tour, &webPageScreen()))
        return StepOutcome::Failed;
    nameAlertOver(tour, &webPageScreen());
    tour.host.tap(kTradeLink);
    if (!tour.runUntil(kSettleSeconds * 2, [] { return !UIAlertView::visibleAlerts().empty(); }))
        return StepOutcome::Failed;
    settle(tour);
    return StepOutcome::Shown;
}

}  // namespace

// Last on the path: the command's notice stays open.
std::vector<TourStep> webPageSteps()
{
    return {
        {"home-from-trade", backHome},
        {"news-page", newsPage},
        {"link-command", linkCommand},
    };
}
