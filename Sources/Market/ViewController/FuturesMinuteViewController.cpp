/*
 * Builds the futures chart screen and keeps its five side-by-side pages in step with the engine's
 * current contract. loadSelfView places the pages in one scroll view, viewWillAppear picks the
 * page from the navigator's memory and reloads if the contract has changed, and clearViewsData
 * empties the screen before another contract is shown. switchPage moves to a page without asking
 * for chart data, whereas enterPage also remembers the page and refreshes it. Quote answers reach
 * the price bars through setPriceInfo.
 */
#include "Market/ViewController/FuturesMinuteViewController.h"

#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/View/FuturesMinuteView.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/SecurityBaseInfoView.h"
#include "Market/ViewController/BroPageExController.h"
#include "Market/ViewController/ChartKinds.h"
#include "Market/ViewController/ChartQuoteBar.h"
#include "Market/ViewController/FutureMinuteHViewController.h"
#include "Market/ViewController/FuturesKLineHViewController.h"
#include "Market/ViewController/FuturesKLineViewController.h"
#include "Market/ViewController/PriceVolumeListController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr double kDotsFromFoot = 138;
constexpr double kMinuteChartWidth = 221;
constexpr double kPanelWidth = 99;
constexpr const char* kFuturesOverviewPath = "/wap/html/1/market/indexqhtouch.html";
constexpr const char* kF10Path = "/wap/html/1/spsc/";
constexpr std::size_t kMaxCodeBytes = 128;

// The contract's code for a page address: upper case, letters and digits only; empty for
// anything else, so a stored code cannot steer the address.
std::string addressCode(const std::string& code)
{
    if (code.empty() || code.size() > kMaxCodeBytes)
        return {};
    std::string upper = code;
    for (char& c : upper) {
        // The cast matters because isalnum and toupper are undefined for negative char values,
        // which bytes above 127 can be. One bad character rejects the whole code: "if2406" becomes
        // "IF2406", but "if/2406" gives an empty string.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return {};
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

}  // namespace

FuturesMinuteViewController::FuturesMinuteViewController()
    : ChartScreen(chart_kinds::kFutures)
{
}

FuturesMinuteViewController::~FuturesMinuteViewController() = default;

void FuturesMinuteViewController::loadSelfView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    const double width = screen.width;
    const double pageHeight = pagesHeight();

    const std::shared_ptr<UIView> container = loadFrame(screen.height - kDotsFromFoot);

    fminuteView =
        std::make_shared<FuturesMinuteView>(Rect{0, 0, kMinuteChartWidth, pageHeight - 2}, this);
    fminuteView->attachOperation(this);
    mScrollView->addSubview(fminuteView);
    bView = fminuteView;
    // The panel starts where the minute chart ends: 221 and 99 together fill a page 320 wide.
    // Changing one width means changing the other.
    baseInfoV = std::make_shared<SecurityBaseInfoView>(
        Rect{kMinuteChartWidth, 0, kPanelWidth, pageHeight - 2}, this);
    mScrollView->addSubview(baseInfoV);

    loadToolBar();
    // Each child controller is created before its loadScrollViewWithPage call, which takes the
    // child's view at once and would otherwise go through a null pointer.
    klineVC = std::make_shared<FuturesKLineViewController>();
    loadScrollViewWithPage(Page::KLine);
    priceVolumeVC = std::make_shared<PriceVolumeListController>();
    loadScrollViewWithPage(Page::Ticks);
    infoPageView = std::make_shared<BroPageExController>();
    infoPageView->setCurFrame({0, 0, width, pageHeight});
    loadScrollViewWithPage(Page::Information);
    f10PageView = std::make_shared<BroPageExController>();
    f10PageView->setCurFrame({0, 0, width, pageHeight});
    loadScrollViewWithPage(Page::F10);
    minViewCH = std::make_shared<FutureMinuteHViewController>();
    klineVCH = std::make_shared<FuturesKLineHViewController>();
    finishFrame(container, *klineVC, minViewCH, klineVCH);
}

void FuturesMinuteViewController::loadScrollViewWithPage(Page page)
{
    const Rect scroll = mScrollView->bounds();
    UIViewController* child = nullptr;
    switch (page) {
    // The minute page has no child controller; loadSelfView adds its chart and price panel to the
    // scroll view directly.
    case Page::Minute: return;
    case Page::KLine: child = klineVC.get(); break;
    case Page::Ticks: child = priceVolumeVC.get(); break;
    case Page::Information: child = infoPageView.get(); break;
    case Page::F10: child = f10PageView.get(); break;
    }
    // Pages stand side by side in the order of their numbers: with a width of 320, page 2 starts
    // at x 640. switchPage computes its scroll offset the same way, so the two must agree.
    child->view()->setFrame({int(page) * scroll.width, 0, scroll.width, scroll.height});
    mScrollView->addSubview(child->view());
    if (page == Page::KLine) {
        // The chart pointer is null until the K-line page has loaded its view, so this comes after
        // view() has been taken above.
        if (FuturesKLineView* chart = klineVC->klineChart())
            chart->attach(this);
    }
}

// Another contract than the one the pages show: every page is emptied and the page the engine
// names asks for its data in full.
void FuturesMinuteViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    DataEngine& e = DataEngine::Instance();
    m_orientation = UIApplication::sharedApplication().statusBarOrientation();
    resizeViews(m_orientation);
    setPriceInfo();
    const int number = ScreenNavigator::active().memory().nFuturesMinViewPageNumber;
    // A remembered number outside the page range falls back to the minute page, which keeps the
    // cast to Page valid.
    const Page page = number >= 0 && number < pageCount() ? Page(number) : Page::Minute;
    switchPage(page, false);
    pageControl->setCurrentPage(int(page));
    // With the same contract the pages keep what they hold and nothing is requested here; the
    // timers bring them up to date.
    if (e.security().stk_tmpCode != e.futuresProducts().productCode) {
        fminuteView->clearViewData();
        fminuteView->reset();
        baseInfoV->clearViewData();
        klineVC->reset();
        priceVolumeVC->reset();
        switch (page) {
        case Page::Minute: processRefresh(true); break;
        case Page::KLine: klineVC->processRefresh(true); break;
        case Page::Ticks: priceVolumeVC->processRefresh(true); break;
        // Nothing to ask for here: switchPage above has already started loading the web page. The
        // two web pages are also left out of the resets for a changed contract.
        case Page::Information:
        case Page::F10: break;
        }
    }
    showSecurityTitle();
    setShowMinInfoBarExNames();
}

void FuturesMinuteViewController::showSecurityTitle()
{
    const DataEngine& e = DataEngine::Instance();
    const std::string& name = e.futuresProducts().securityMinuteTitle;
    const std::string& code = e.futuresProducts().productCode;
    // With the name or the code missing, both titles stay as they are instead of showing half a
    // title.
    if (name.empty() || code.empty())
        return;
    titleC->setSecurityTitle(name, code);
    landscape->navbar().setNavTitle(name, chart_quote_bar::codeWithoutPrefix(code));
}

// The screen has left the stack: every view and page back to empty, page 0, the tool bar at
// the day cycle and the volume pane.
void FuturesMinuteViewController::removeSelfView()
{
    clearViewsData();
    infoPageView->reset();
    f10PageView->reset();
    minInfoBarEx->clearViewData();
    titleC->setTitleText("");
    shownPage = kMinutePage;
    mScrollView->setContentOffset({0, 0}, false);
    pageControl->setCurrentPage(int(Page::Minute));
    restoreToolBarDefaults();
    // viewWillAppear reads this number, so the next visit opens on the minute page whichever page
    // was left.
    ScreenNavigator::active().memory().nFuturesMinViewPageNumber = 0;
    removeToolBarMenu(false);
    rotationHint.hide();
}

// The charts go back to the day cycle, so both bars go back to their first marks.
void FuturesMinuteViewController::clearViewsData()
{
    // The information page is not reset with the others because its address does not depend on the
    // contract. F10 is, since its address is built from the code.
    restoreToolBarDefaults();
    klineVCH->reset();
    minViewCH->reset();
    klineVC->reset();
    f10PageView->reset();
    titleC->setTitleText("");
    baseInfoV->clearViewData();
    fminuteView->clearViewData();
    fminuteView->reset();
    priceVolumeVC->reset();
}

// The page the user reached, remembered for the next visit and asked for lightly.
void FuturesMinuteViewController::enterPage(int page)
{
    // The page number must already be in range, as it is cast to Page without a check;
    // chooseFunctionItem tests it first. The refreshes are light, so swiping between pages already
    // filled sends nothing while the market is closed.
    ScreenNavigator::active().memory().nFuturesMinViewPageNumber = page;
    switch (Page(page)) {
    case Page::Minute:
        processRefresh(false);
        showTagImageView(page);
        break;
    case Page::KLine:
        klineVC->processRefresh(false);
        showTagImageView(page);
        break;
    case Page::Ticks: priceVolumeVC->processRefresh(false); break;
    case Page::Information: loadInfoPage(); break;
    case Page::F10: loadF10Page(); break;
    }
}

// The landscape pair follows the minute and K-line pages.
void FuturesMinuteViewController::switchPage(int page, bool animate)
{
    shownPage = page;
    // The half is moved without animation whatever the caller asked; animate applies only to the
    // scrolling. The tick list and web pages have no half, so the pair stays on the one it had.
    if (page == kMinutePage)
        showMinHView(false);
    else if (page == kKLinePage)
        showKLineHView(false);
    mScrollView->setContentOffset({page * mScrollView->bounds().width, 0}, animate);
    if (Page(page) == Page::Information)
        loadInfoPage();
    else if (Page(page) == Page::F10)
        loadF10Page();
}

void FuturesMinuteViewController::refreshKLinePage(bool full)
{
    klineVC->processRefresh(full);
}

void FuturesMinuteViewController::loadInfoPage()
{
    const std::string address = WebPages::webAddress(WebPages::WebHost::News, kFuturesOverviewPath);
    if (!address.empty())
        infoPageView->loadUrl(address);
}

void FuturesMinuteViewController::loadF10Page()
{
    const DataEngine& e = DataEngine::Instance();
    const std::string code = addressCode(e.futuresProducts().productCode);
    // The code must be plain letters and digits, and the product list title must be set; otherwise
    // the F10 page keeps what it shows. For "if2406" the address ends in "IF2406/1.html".
    if (code.empty() || e.futuresProducts().prodcutListTile.empty())
        return;
    const std::string base = WebPages::webAddress(WebPages::WebHost::News, kF10Path);
    if (!base.empty())
        f10PageView->loadUrl(base + code + "/1.html");
}

void FuturesMinuteViewController::setShowMinInfoBarExNames()
{
    nameQuoteBarFigures("持仓:");
}

// The bar shows the contract's quote only; another contract's is never left on it.
void FuturesMinuteViewController::setPriceInfo()
{
    DataEngine& e = DataEngine::Instance();
    SecurityDynamic* quote = e.dynamicOf(e.futuresProducts().productCode);
    if (!e.security().securitystaticlist || quote == nullptr) {
        minInfoBarEx->clearViewData();
        return;
    }
    landscape->showQuote(*quote);
    minInfoBarEx->setPriceVal(quote->getNewPriceString());
    const std::string change = quote->getZDString();
    minInfoBarEx->setZDFVal(chart_quote_bar::changeAndRate(change, quote->getZFString()));
    const int32_t settlement = e.getSecurityYSettlement();
    // A price of 0 means no trade yet. Without this test, 0 against a settlement of 3500 would be
    // shown as a fall; with it the bar stays neutral and the arrow hidden. A traded 3512 shows up,
    // 3488 down, and exactly 3500 neutral as well.
    const bool traded = quote->newprice != 0;
    if (traded && quote->newprice > settlement) {
        minInfoBarEx->setPriceBGImage(UIImage::imageNamed("BG_UP_H45.png"));
        minInfoBarEx->showPriceArrow(PriceArrow::Up);
    } else if (traded && quote->newprice < settlement) {
        minInfoBarEx->setPriceBGImage(UIImage::imageNamed("BG_DOWN_H45.png"));
        minInfoBarEx->showPriceArrow(PriceArrow::Down);
    } else {
        minInfoBarEx->setPriceBGImage(UIImage::imageNamed("BG_Equal_H45.png"));
        minInfoBarEx->showPriceArrow(PriceArrow::Hidden);
    }
    const std::pair<InfoPair, std::pair<std::string, UIColor>> values[] = {
        {InfoPair::First, {quote->getOpenPriceString(), quote->getOpenPriceColor()}},
        {InfoPair::Second, {quote->getPositionString(), quote->getPositionColor()}},
        {InfoPair::Third, {quote->getHighPriceString(), quote->getHighPriceColor()}},
        {InfoPair::Fourth, {quote->getLowPriceString(), quote->getLowPriceColor()}},
    };
    for (const auto& [pair, value] : values) {
        minInfoBarEx->setLabelValText(pair, value.first);
        minInfoBarEx->setLabelValTextColor(pair, value.second);
    }
}

void FuturesMinuteViewController::responseSecurityDynamic(const void*)
{
    // Quotes that arrive while the screen is not updating are not drawn; viewWillAppear calls
    // setPriceInfo itself and so catches up from the engine.
    if (isviewupdate)
        setPriceInfo();
}
