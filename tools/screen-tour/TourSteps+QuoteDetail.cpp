#include "TourNavigation.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/ViewController/PanKouViewController.h"
#include "UIKit/UIScrollView.h"

// The quote detail screen of the current security, opened by its id as the chart screens' menus
// open it, then paged back to older ticks by a pull past the list's bottom edge.

namespace {

PanKouViewController* quoteDetail()
{
    return screenIn<PanKouViewController>(ScreenId::QuoteDetail);
}

StepOutcome openQuoteDetail(TourContext& tour)
{
    DataEngine& engine = DataEngine::Instance();
    auto* home = screenIn<ViewBaseController>(ScreenId::Home);
    PanKouViewController* screen = quoteDetail();
    if (home == nullptr || screen == nullptr)
        return StepOutcome::Failed;
    // The screen shows the current security, whose static and dynamic records the engine may
    // already hold: a code of its own here would mix another stock's records into the panel.
    // With none, the market's share.
    if (engine.security().stk_code.empty()) {
        const TourSecurity* share = tour.market.share(tour);
        if (share == nullptr)
            return tour.missingData("a share of the A-share list");
        engine.openSecurity({.code = share->code, .name = share->name, .type = 1});
    }
    engine.forgetShown({DataEngine::ShownRecord::TickWindow});
    ScreenNavigator::active().jumpToPanKou(engine.security().stk_code);
    if (!awaitScreen(tour, screen))
        return StepOutcome::Failed;
    const StepOutcome data = tour.awaitData("the security's ticks", kSettleSeconds * 5,
        [&] { return !engine.ticks().mintradelistex.empty(); }, {&engine.ticks().windowOwner});
    if (data != StepOutcome::Shown)
        return data;
    settle(tour);
    return StepOutcome::Shown;
}

StepOutcome olderTicks(TourContext& tour)
{
    PanKouViewController* screen = quoteDetail();
    if (!startsOn(tour, screen))
        return StepOutcome::Failed;
    const Rect frame =
        screen->tickScroller()->convertRect(screen->tickScroller()->bounds(), nullptr);
    const double x = frame.x + frame.width / 2;
    const double bottom = frame.y + frame.height - 2;
    tour.host.drag({x, bottom}, {x, bottom - 400}, 8);
    const StepOutcome data = tour.awaitData("older ticks", kSettleSeconds * 5,
        [&] { return screen->paging() != PanKouViewController::Paging::Older; },
        {&DataEngine::Instance().ticks().windowOwner});
    if (data != StepOutcome::Shown)
        return data;
    settle(tour, kSettleSeconds * 2);
    return StepOutcome::Shown;
}

}  // namespace

std::vector<TourStep> quoteDetailSteps()
{
    return {
        {"quote-detail", openQuoteDetail},
        {"quote-detail-older-ticks", olderTicks, nullptr, "quote-detail"},
    };
}
