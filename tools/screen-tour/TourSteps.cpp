#include "Tour.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "UIKit/UINavigationController.h"

#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/BaseInfoView.h"
#include "Market/View/BuySellDetailView.h"
#include "Market/View/BuySellView.h"
#include "Market/View/PanKouDetailView.h"
#include "Market/View/PanKouView.h"
#include "PanelScreen.h"
#include "Util/Util.h"

// The path through the application. A screen added to the application adds its steps here,
// reached by taps, drags and typing from the step before.

namespace {

constexpr double kStartupSeconds = 20;
constexpr double kSettleSeconds = 1;
constexpr Point kFrontPageRight{290, 250};
constexpr Point kFrontPageLeft{30, 250};
// The toolbar's first ("首页") and last ("更多") items on a 320 x 480 screen.
constexpr Point kHomeToolbarItem{26, 460};
constexpr Point kMoreToolbarItem{285, 460};

int homePage()
{
    return DataEngine::Instance().screens.nMainScreenPageNumber;
}

StepOutcome startup(TourContext&)
{
    return StepOutcome::Shown;
}

StepOutcome home(TourContext& tour)
{
    if (!tour.runUntil(kStartupSeconds, [&] { return tour.delegate.isWelcomeRemoved(); }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

StepOutcome iconGrid(TourContext& tour)
{
    tour.host.drag(kFrontPageRight, kFrontPageLeft, 8);
    return tour.runUntil(kSettleSeconds * 2, [] { return homePage() == 1; }) ? StepOutcome::Shown
                                                                               : StepOutcome::Failed;
}

StepOutcome backToFrontPage(TourContext& tour)
{
    tour.host.tap(kHomeToolbarItem);
    if (!tour.runUntil(kSettleSeconds * 2, [] { return homePage() == 0; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

UIViewController* topScreen()
{
    return OrvViewControllerMgr::Instance().topScreen();
}

// "更多" raises the home menu; its third cell, "快捷设置", opens the editor.
StepOutcome buttonEditor(TourContext& tour)
{
    auto* home = dynamic_cast<OrvMainScreenController*>(
        OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get());
    if (home == nullptr || home->functionMenu() == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(kMoreToolbarItem);
    tour.runUntil(kSettleSeconds, [] { return false; });
    const UIView& menu = *home->functionMenu();
    const Rect frame = menu.convertRect(menu.bounds(), nullptr);
    tour.host.tap({frame.x + frame.width * 5 / 6, frame.y + frame.height / 2});
    const UIViewController* editor = OrvViewControllerMgr::Instance().screenAt(ScreenId::HomeButtonEditor).get();
    if (!tour.runUntil(kSettleSeconds * 2, [&] { return topScreen() == editor; }))
        return StepOutcome::Failed;
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

// The quote panels, which no chart screen places yet, on bare screens of the tour over the
// answers the quote server gives for one stock.
constexpr const char* kPanelStock = "SH600000";

bool askForStockPanels(TourContext& tour)
{
    DataEngine& engine = DataEngine::Instance();
    engine.requestSecuritySData(kPanelStock);
    if (!tour.runUntil(kSettleSeconds * 5, [&] { return engine.security.securitystaticlist != nullptr; }))
        return false;
    engine.requestDynamic(kPanelStock);
    engine.requestBuySell(kPanelStock);
    engine.requestIncrementalMinTrade(kPanelStock, -1, 20);
    engine.requestSecurityMinTrade(kPanelStock, 0, 30);
    return tour.runUntil(kSettleSeconds * 5, [&] {
        return engine.security.stk_dynamic && engine.orderBook.buyselldata &&
               !engine.futures.mintradelistex.empty() && engine.futures.securitymindatalist;
    });
}

StepOutcome showPanels(TourContext& tour, std::string title, std::vector<std::shared_ptr<UIView>> panels)
{
    UINavigationController* navigation = tour.delegate.navigationController();
    if (navigation == nullptr)
        return StepOutcome::Failed;
    navigation->pushViewController(std::make_shared<PanelScreen>(std::move(title), std::move(panels)), false);
    tour.runUntil(kSettleSeconds, [] { return false; });
    return StepOutcome::Shown;
}

StepOutcome stockQuotePanels(TourContext& tour)
{
    if (!askForStockPanels(tour))
        return StepOutcome::Skipped;
    const double fh = Util::GetSysFontHeight2(PanKouView::kFontSize);
    const double panelHeight = PanKouView::kRows * fh + 4;
    const double listTop = panelHeight + 22;
    return showPanels(tour, "分时盘口", {
        std::make_shared<PanKouView>(Rect{0, 0, 320, panelHeight}, nullptr),
        std::make_shared<PanKouDetailTitleView>(Rect{0, panelHeight, 160, 22}, nullptr),
        std::make_shared<PanKouDetailView>(Rect{0, listTop, 160, 416 - listTop}, nullptr),
        std::make_shared<BuySellView>(Rect{160, panelHeight, 160, 200}, nullptr),
    });
}

StepOutcome minuteSidePanels(TourContext& tour)
{
    tour.delegate.navigationController()->popViewControllerAnimated(false);
    return showPanels(tour, "分时明细", {
        std::make_shared<BaseInfoView>(Rect{0, 0, 150, 13 * 20}, nullptr),
        std::make_shared<BuySellDetailView>(Rect{160, 0, 160, 20 + 12 * 20}, nullptr),
    });
}

} // namespace

const std::vector<TourStep>& tourSteps()
{
    static const std::vector<TourStep> steps = {
        {"startup", startup},
        {"home", home},
        {"icon-grid", iconGrid},
        {"home-again", backToFrontPage},
        {"button-editor", buttonEditor},
        {"quote-panels", stockQuotePanels},
        {"minute-side-panels", minuteSidePanels},
    };
    return steps;
}
