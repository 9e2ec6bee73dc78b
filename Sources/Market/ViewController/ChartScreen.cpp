/*
 * Builds the part of a chart screen that all kinds share and feeds its quote bar. Building takes
 * two calls: loadFrame returns a root view with the quote bar and dots, the kind fills the
 * scroller and loads its tool bar, then finishFrame installs the root, the chrome and the
 * landscape pair. Afterwards showSelfView sets the system bars from the orientation last recorded.
 * Quotes go from the engine's current security to both the landscape pair and the portrait bar.
 */
#include "Market/ViewController/ChartScreen.h"

#include "Market/CustomClasses/BottomBars.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/ViewController/LandscapeKLinePage.h"
#include "Market/ViewController/LandscapeMinutePage.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"

namespace {

constexpr const char* kTitle = "分时";
constexpr double kQuoteBarHeight = 45;
constexpr double kPageDotsHeight = 7;

}  // namespace

// The kind is kept by reference, so it has to outlive the screen.
ChartScreen::ChartScreen(const ChartKind& kind)
    : PagedScreen(int(kind.pages.size()))
    , chartKind(kind)
{
}

// A screen 480 high leaves 480 - 45 - 7 = 428, less the index strip's gap.
double ChartScreen::pagesHeight()
{
    return UIScreen::mainScreen().bounds().height - bottom_bars::kIndexStripGap - kQuoteBarHeight -
        kPageDotsHeight;
}

std::shared_ptr<UIView> ChartScreen::loadFrame(double dotsTop)
{
    const Rect screen = UIScreen::mainScreen().bounds();
    auto container = std::make_shared<UIView>(Rect{0, 0, screen.width, screen.height});
    container->setBackgroundColor(UIColor::black());
    makePagesAndDots({0, kQuoteBarHeight, screen.width, pagesHeight()},
        {0, dotsTop, screen.width, kPageDotsHeight});
    minInfoBarEx =
        std::make_shared<MinuteInfoBarEx>(Rect{0, 0, screen.width, kQuoteBarHeight}, this);
    minInfoBarEx->attach(this);
    container->addSubview(minInfoBarEx);
    container->addSubview(pageControl);
    return container;
}

// Call it after loadToolBar: buildToolBarContents at the end uses the tool bar without a null
// check.
void ChartScreen::finishFrame(const std::shared_ptr<UIView>& root,
    PortraitKLinePage& portraitKLinePage, std::shared_ptr<LandscapeMinutePage> minutePage,
    std::shared_ptr<LandscapeKLinePage> klinePage)
{
    klineChartPage = &portraitKLinePage;
    root->addSubview(mScrollView);
    setView(root);
    // The function menu starts empty: the kind fills it for the security's market when shown.
    const FootIndexStrip foot = addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .strip = ScreenChrome::Strip::AtFoot,
            .menu = FunctionMenuItems{},
            .rightButton = ScreenChrome::RightButton::Search});
    IndexView = foot.strip.view;
    indexbar = foot.ticker;
    showTitle(kTitle);
    // Has to exist before buildToolBarContents, which takes the landscape bar from it as the tool
    // bar's mirror.
    landscape = std::make_unique<LandscapePair>(std::move(minutePage), std::move(klinePage));
    landscape->loadViews(*root, *this, *this, *this);
    buildToolBarContents();
}

void ChartScreen::showSelfView()
{
    // The flag is passed on in both cases, so a return to portrait also brings the bars back.
    const bool landscapeShown = isLandscape(m_orientation);
    if (UINavigationController* nav = navigationController())
        nav->setNavigationBarHidden(landscapeShown, false);
    UIApplication::sharedApplication().setStatusBarHidden(landscapeShown, false);
    setFunctionMenuItems();
    showTagImageView(shownPage);
    ScreenNavigator::active().showLoginFirstEntryMinView();
}

void ChartScreen::showTagImageView(int page)
{
    using Hint = chart_marks::RotationHint;
    if (page == kMinutePage || page == kKLinePage)
        rotationHint.show(page == kMinutePage ? Hint::Page::Minute : Hint::Page::KLine,
            *mScrollView, hintPlacement(), lifetime());
}

// Only the second name varies; it has to agree with the Figures value passed to showSecurityQuote,
// which fills the numbers separately.
void ChartScreen::nameQuoteBarFigures(const char* second)
{
    minInfoBarEx->setLabelNameText(InfoPair::First, "今开:");
    minInfoBarEx->setLabelNameText(InfoPair::Second, second);
    minInfoBarEx->setLabelNameText(InfoPair::Third, "最高:");
    minInfoBarEx->setLabelNameText(InfoPair::Fourth, "最低:");
}

void ChartScreen::showSecurityQuote(chart_quote_bar::Figures figures)
{
    const DataEngine& e = DataEngine::Instance();
    // The shared pointer is copied, so the quote stays alive until both bars are filled.
    const std::shared_ptr<Stkdynamic> quote = e.security().stk_dynamic;
    if (!e.security().securitystaticlist || !quote)
        return;
    landscape->showQuote(*quote);
    chart_quote_bar::fill(*minInfoBarEx, *quote, figures);
}

void ChartScreen::pagesRested()
{
    removeToolBarMenu(false);
}
