#include "Tour.h"

#include "ChartStage.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/AttenPlateMinView.h"
#include "Market/View/FuturesMinuteFullScreen.h"
#include "Market/View/Level2MinView.h"
#include "Market/View/MinuteFullScreenView.h"
#include "Market/View/MinuteView.h"
#include "Market/View/OpenFundMinuteView.h"
#include "Market/View/StockAttentionHistogramView.h"
#include "Market/ViewController/RegistController.h"
#include "Market/ViewController/SubscriberLoginC.h"
#include "Market/ViewController/VerifyCodeController.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITextField.h"
#include "quote-server/answers/RegistrationAnswers.h"

#include <string>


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

// ---- Time-share charts, shown on the tour's own stage until a chart screen holds them ----

constexpr const char* kShare = "SH600000";
constexpr const char* kIndex = "SH000001";

// The current security's static and dynamic records and minute trend, as a chart page asks.
bool fetchMinuteTrend(TourContext& tour, const std::string& code)
{
    const bool arrived = chart_stage::fetch(
        tour,
        [&](DataEngine& engine) {
            engine.requestSecuritySData(code);
            engine.requestDynamic(code);
            engine.requestMinute(code);
        },
        [] {
            const auto& security = DataEngine::Instance().security;
            return security.securitystaticlist && security.stk_dynamic && security.stk_minute;
        });
    if (arrived)
        DataEngine::Instance().security.stk_type = DataEngine::Instance().security.securitystaticlist->type;
    return arrived;
}

template <typename Chart> std::shared_ptr<Chart> filledChart(const Rect& frame)
{
    auto chart = std::make_shared<Chart>(frame, nullptr);
    chart->reCalcData();
    return chart;
}

StepOutcome minuteChartOf(TourContext& tour, const std::string& code)
{
    if (!fetchMinuteTrend(tour, code))
        return StepOutcome::Skipped;
    return chart_stage::show(tour, filledChart<MinuteView>(chart_stage::portraitFrame()));
}

StepOutcome shareMinuteChart(TourContext& tour)
{
    return minuteChartOf(tour, kShare);
}

StepOutcome indexMinuteChart(TourContext& tour)
{
    return minuteChartOf(tour, kIndex);
}

StepOutcome level2MinuteChart(TourContext& tour)
{
    if (!fetchMinuteTrend(tour, kShare))
        return StepOutcome::Skipped;
    auto chart = filledChart<Level2MinView>(chart_stage::portraitFrame());
    const bool arrived = chart_stage::fetch(
        tour, [](DataEngine& engine) { engine.requestLevel2MinDDX(kShare); },
        [&] { return !chart->isBusy(); });
    if (!arrived)
        return StepOutcome::Skipped;
    return chart_stage::show(tour, chart);
}

StepOutcome landscapeMinuteChart(TourContext& tour)
{
    if (!fetchMinuteTrend(tour, kShare))
        return StepOutcome::Skipped;
    const Size size = chart_stage::landscapeSize();
    return chart_stage::showTurned(tour, filledChart<MinuteFullScreenView>({0, 0, size.width, size.height}));
}

constexpr const char* kContract = "SCRB2501";

// The contract's static and dynamic records and minute values, as the futures chart page asks.
bool fetchFuturesMinutes(TourContext& tour)
{
    return chart_stage::fetch(
        tour,
        [](DataEngine& engine) {
            engine.requestSecuritySData(kContract);
            engine.requestSecurityDData(kContract);
            engine.requestSecurityMinValue(kContract, 0);
        },
        [] {
            const DataEngine& engine = DataEngine::Instance();
            return engine.security.securitystaticlist && engine.security.securitydynamiclist
                   && engine.futures.securityminvallist;
        });
}

StepOutcome futuresMinuteChart(TourContext& tour)
{
    if (!fetchFuturesMinutes(tour))
        return StepOutcome::Skipped;
    return chart_stage::show(tour, filledChart<FuturesMinuteView>(chart_stage::portraitFrame()));
}

StepOutcome futuresLandscapeChart(TourContext& tour)
{
    if (!fetchFuturesMinutes(tour))
        return StepOutcome::Skipped;
    const Size size = chart_stage::landscapeSize();
    return chart_stage::showTurned(tour, filledChart<FuturesMinuteFullScreen>({0, 0, size.width, size.height}));
}

StepOutcome openFundTrendChart(TourContext& tour)
{
    constexpr const char* kFund = "OF160105";
    const bool arrived = chart_stage::fetch(
        tour,
        [](DataEngine& engine) {
            engine.requestOpenFundInfo(kFund);
            engine.requestOpenFundTrend(kFund);
        },
        [] {
            const DataEngine& engine = DataEngine::Instance();
            return engine.funds.openfund_static && !engine.funds.openfundtrendlist.empty();
        });
    if (!arrived)
        return StepOutcome::Skipped;
    auto chart = std::make_shared<OpenFundMinuteView>(chart_stage::portraitFrame(), nullptr);
    chart->responseOpenFundTrend(nullptr);
    return chart_stage::show(tour, chart);
}

// The sector's list first, then the stock's, 26 days each, as the attention screen asks.
StepOutcome attentionCharts(TourContext& tour)
{
    constexpr uint16_t kDays = 26;
    const bool arrived = chart_stage::fetch(
        tour,
        [](DataEngine& engine) {
            engine.attention.stockAttentionTrendList.clear();
            engine.attention.plantAttentionTrendList.clear();
            engine.requestAttentionTrendPlate(kShare, kDays, false);
            engine.requestAttentionTrendStock(kShare, kDays, false);
        },
        [] {
            const auto& attention = DataEngine::Instance().attention;
            return !attention.stockAttentionTrendList.empty() && !attention.plantAttentionTrendList.empty();
        });
    if (!arrived)
        return StepOutcome::Skipped;
    // As the attention screen stacks them: the comparison over the histogram.
    const Rect frame = chart_stage::portraitFrame();
    const double comparisonHeight = frame.height * 0.4;
    auto comparison = std::make_shared<AttenPlateMinView>(Rect{frame.x, frame.y, frame.width, comparisonHeight}, nullptr);
    comparison->setDspType(kDays);
    auto histogram = std::make_shared<StockAttentionHistogramView>(
        Rect{frame.x, frame.y + comparisonHeight, frame.width, frame.height - comparisonHeight}, nullptr);
    histogram->setDspType(kDays);
    auto pair = std::make_shared<UIView>(frame);
    pair->addSubview(comparison);
    pair->addSubview(histogram);
    return chart_stage::show(tour, pair);
}

// ---- End of the time-share charts ----
// ---- Account screens ----
// The navigation bar's back button sits at its left end; on the home screen "登录" is there.
constexpr Point kNavigationBarLeftButton{30, 42};
constexpr const char* kTourUserName = "hytest";
constexpr const char* kTourPassword = "hy-2026";
constexpr const char* kTourMobile = "13912345678";

template <typename Screen> Screen* screenIn(ScreenId slot)
{
    return dynamic_cast<Screen*>(OrvViewControllerMgr::Instance().screenAt(slot).get());
}

Point centreOf(const UIView& view)
{
    const Rect frame = view.convertRect(view.bounds(), nullptr);
    return {frame.x + frame.width / 2, frame.y + frame.height / 2};
}

// The screen is on top and drawn: a table makes the cells holding the form only as it lays out.
bool settleOn(TourContext& tour, const UIViewController* screen)
{
    const bool reached = tour.runUntil(kSettleSeconds * 3, [&] { return topScreen() == screen; });
    tour.runUntil(kSettleSeconds, [] { return false; });
    tour.host.render();
    return reached;
}

StepOutcome openBySlot(TourContext& tour, ScreenId slot)
{
    OrvViewControllerMgr::Instance().switchCurView(slot, std::nullopt);
    return settleOn(tour, OrvViewControllerMgr::Instance().screenAt(slot).get()) ? StepOutcome::Shown
                                                                                 : StepOutcome::Failed;
}

void tapAndSettle(TourContext& tour, const UIView& view)
{
    tour.host.tap(centreOf(view));
    tour.runUntil(kSettleSeconds / 2, [] { return false; });
    tour.host.render();
}

// A tap on the field, the text typed and return, which puts the keyboard away.
void typeInto(TourContext& tour, UITextField& field, const std::string& text)
{
    tapAndSettle(tour, field);
    tour.host.typeText(text + "\n");
    tour.runUntil(kSettleSeconds, [] { return false; });
    tour.host.render();
}

// Waits for an alert with the message and taps its button; false when none came.
bool answerAlert(TourContext& tour, const std::string& message)
{
    const auto shown = [&] {
        const auto alerts = UIAlertView::visibleAlerts();
        return !alerts.empty() && alerts.back()->message() == message && alerts.back()->buttonAtIndex(0) != nullptr;
    };
    if (!tour.runUntil(kSettleSeconds * 5, shown))
        return false;
    tour.host.render();
    tapAndSettle(tour, *UIAlertView::visibleAlerts().back()->buttonAtIndex(0));
    return true;
}

// Back home from the button editor, then the home screen's "登录"; the test account typed.
StepOutcome loginForm(TourContext& tour)
{
    auto* login = screenIn<SubscriberLoginC>(ScreenId::Login);
    if (login == nullptr)
        return StepOutcome::Failed;
    tour.host.tap(kNavigationBarLeftButton);
    if (!settleOn(tour, OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get()))
        return StepOutcome::Failed;
    tour.host.tap(kNavigationBarLeftButton);
    if (!settleOn(tour, login))
        return StepOutcome::Failed;
    typeInto(tour, login->nameField(), kTourUserName);
    typeInto(tour, login->passwordField(), kTourPassword);
    return login->nameField().text() == kTourUserName ? StepOutcome::Shown : StepOutcome::Failed;
}

StepOutcome loggedIn(TourContext& tour)
{
    auto* login = screenIn<SubscriberLoginC>(ScreenId::Login);
    if (login == nullptr || topScreen() != login)
        return StepOutcome::Failed;
    tapAndSettle(tour, login->loginButton());
    return settleOn(tour, OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get()) ? StepOutcome::Shown
                                                                                           : StepOutcome::Failed;
}

// The settings hub's "4.绑定手机号" row opens the binding screen; until the hub is on the tour's
// path, the tour opens it by its id as the hub does.
StepOutcome phoneBinding(TourContext& tour)
{
    auto* binding = screenIn<RegistController>(ScreenId::Registration);
    if (binding == nullptr || openBySlot(tour, ScreenId::Registration) != StepOutcome::Shown)
        return StepOutcome::Failed;
    typeInto(tour, binding->phoneField(), kTourMobile);
    return StepOutcome::Shown;
}

StepOutcome verificationCode(TourContext& tour)
{
    auto* binding = screenIn<RegistController>(ScreenId::Registration);
    auto* verification = screenIn<VerifyCodeController>(ScreenId::VerifyCode);
    if (binding == nullptr || verification == nullptr || topScreen() != binding)
        return StepOutcome::Failed;
    tapAndSettle(tour, binding->bindButton());
    if (!answerAlert(tour, "操作成功,验证码已发出") || !settleOn(tour, verification))
        return StepOutcome::Failed;
    typeInto(tour, verification->codeField(), std::to_string(kVerificationCode));
    return StepOutcome::Shown;
}

StepOutcome phoneBound(TourContext& tour)
{
    auto* verification = screenIn<VerifyCodeController>(ScreenId::VerifyCode);
    if (verification == nullptr || topScreen() != verification)
        return StepOutcome::Failed;
    tapAndSettle(tour, verification->verifyButton());
    if (!answerAlert(tour, "手机号码已成功绑定"))
        return StepOutcome::Failed;
    return settleOn(tour, OrvViewControllerMgr::Instance().screenAt(ScreenId::Home).get()) ? StepOutcome::Shown
                                                                                           : StepOutcome::Failed;
}

// Opened by the settings hub's "1.帐户信息" row, by its id until the hub is built.
StepOutcome accountInformation(TourContext& tour)
{
    return openBySlot(tour, ScreenId::AccountInfo);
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
        {"login", loginForm},
        {"logged-in", loggedIn},
        {"phone-binding", phoneBinding},
        {"verification-code", verificationCode},
        {"phone-bound", phoneBound},
        {"account-information", accountInformation},
        {"minute-chart-share", shareMinuteChart},
        {"minute-chart-index", indexMinuteChart},
        {"minute-chart-level2", level2MinuteChart},
        {"minute-chart-landscape", landscapeMinuteChart},
        {"futures-minute-chart", futuresMinuteChart},
        {"futures-minute-landscape", futuresLandscapeChart},
        {"open-fund-trend", openFundTrendChart},
        {"attention-charts", attentionCharts},
    };
    return steps;
}
