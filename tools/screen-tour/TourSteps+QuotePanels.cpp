/*
 * Asks the quote server for one stock's data and shows the quote panels over it on bare tour
 * screens. The first step waits for the answers to reach the shared data engine, then lays out
 * four panels. The second closes that screen and shows two more without asking again, so it
 * depends on the first having run.
 */
#include "TourNavigation.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "PanelScreen.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/BaseInfoView.h"
#include "Market/View/BuySellDetailView.h"
#include "Market/View/BuySellView.h"
#include "Market/View/PanKouDetailView.h"
#include "Market/View/PanKouView.h"
#include "UIKit/UINavigationController.h"
#include "Util/Util.h"

#include <memory>
#include <string>
#include <vector>

// The quote panels, which no chart screen places yet, on bare screens of the tour over the
// answers the quote server gives for one stock.

namespace {

bool askForStockPanels(TourContext& tour, const std::string& share)
{
    // The static record must be there before the other four requests go out. These are then
    // awaited together under one time limit, so a single missing answer makes the whole call
    // return false.
    DataEngine& engine = DataEngine::Instance();
    engine.requestSecuritySData(share);
    if (!tour.runUntil(
            kSettleSeconds * 5, [&] { return engine.security().securitystaticlist != nullptr; }))
        return false;
    engine.requestDynamic(share);
    engine.requestBuySell(share);
    engine.requestIncrementalMinTrade(share, -1, 20);
    engine.requestSecurityMinTrade(share, 0, 30);
    return tour.runUntil(kSettleSeconds * 5, [&] {
        return engine.security().stk_dynamic && engine.orderBook().buyselldata &&
            !engine.ticks().mintradelistex.empty() && engine.ticks().securitymindatalist;
    });
}

StepOutcome stockQuotePanels(TourContext& tour)
{
    const TourSecurity* share = tour.market.share(tour);
    // The null test comes first, so the code is read only from a share that exists. No share and
    // unanswered requests both end as missing data.
    if (share == nullptr || !askForStockPanels(tour, share->code))
        return tour.missingData("the quote panels of a share of the A-share list");
    const double fh = StandardFonts::GetSysFontHeight2(PanKouView::kFontSize);
    // The heights stack: with a panel height of 150, the title covers 150 to 172 and the list gets
    // 416 - 172 = 244, ending at 416. The buy and sell view fills the right half from 150 to 350.
    const double panelHeight = PanKouView::kRows * fh + 4;
    const double listTop = panelHeight + 22;
    return showPanels(tour, "分时盘口",
        {
            std::make_shared<PanKouView>(Rect{0, 0, 320, panelHeight}, nullptr),
            std::make_shared<PanKouDetailTitleView>(Rect{0, panelHeight, 160, 22}, nullptr),
            std::make_shared<PanKouDetailView>(Rect{0, listTop, 160, 416 - listTop}, nullptr),
            std::make_shared<BuySellView>(Rect{160, panelHeight, 160, 200}, nullptr),
        });
}

// In place of the quote panels of the step before, over the same answers.
StepOutcome minuteSidePanels(TourContext& tour)
{
    if (!leavePanelScreen(tour))
        return StepOutcome::Failed;
    // Both panels are 260 high, 13 * 20 and 20 + 12 * 20, so their bottoms line up, with a gap of
    // 10 between them.
    return showPanels(tour, "分时明细",
        {
            std::make_shared<BaseInfoView>(Rect{0, 0, 150, 13 * 20}, nullptr),
            std::make_shared<BuySellDetailView>(Rect{160, 0, 160, 20 + 12 * 20}, nullptr),
        });
}

}  // namespace

std::vector<TourStep> quotePanelSteps()
{
    return {
        {"quote-panels", stockQuotePanels},
        {"minute-side-panels", minuteSidePanels, nullptr, "quote-panels"},
    };
}
