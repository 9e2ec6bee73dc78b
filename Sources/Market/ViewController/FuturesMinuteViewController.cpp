#include "Market/ViewController/FuturesMinuteViewController.h"

#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/View/FuturesKLineView.h"
#include "Market/View/FuturesMinuteView.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/SecurityBaseInfoView.h"
#include "Market/ViewController/BroPageExController.h"
#include "Market/ViewController/ChartQuoteBar.h"
#include "Market/ViewController/ChartScreenChrome.h"
#include "Market/ViewController/FutureMinuteHViewController.h"
#include "Market/ViewController/FuturesKLineHViewController.h"
#include "Market/ViewController/FuturesKLineViewController.h"
#include "Market/ViewController/PriceVolumeListController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr const char* kTitle = "分时";
constexpr double kQuoteBarHeight = 45;
constexpr double kPageControlHeight = 7;
constexpr double kMinuteChartWidth = 221;
constexpr double kPanelWidth = 99;
constexpr const char* kHintPicture = "VtoHViewImage.png";
constexpr const char* kFuturesOverviewPath = "/wap/html/1/market/indexqhtouch.html";
constexpr const char* kF10Path = "/wap/html/1/spsc/";
constexpr std::size_t kMaxCodeBytes = 128;

DataEngine& engine()
{
    return DataEngine::Instance();
}

// The contract's code for a page address: upper case, letters and digits only; empty for
// anything else, so a stored code cannot steer the address.
std::string addressCode(const std::string& code)
{
    if (code.empty() || code.size() > kMaxCodeBytes)
        return {};
    std::string upper = code;
    for (char& c : upper) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return {};
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

}  // namespace

FuturesMinuteViewController::FuturesMinuteViewController() = default;

FuturesMinuteViewController::~FuturesMinuteViewController()
{
    if (mScrollView)
        mScrollView->setDelegate(nullptr);
}

void FuturesMinuteViewController::loadSelfView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    const double width = screen.width;
    const double pageHeight =
        screen.height - bottom_bars::kIndexStripGap - kQuoteBarHeight - kPageControlHeight;

    auto container = std::make_shared<UIView>(Rect{0, 0, width, screen.height});
    container->setBackgroundColor(UIColor::black());

    mScrollView = chart_screen_chrome::makePageScroller(
        {0, kQuoteBarHeight, width, pageHeight}, kNumberOfPages, *this);

    fminuteView =
        std::make_shared<FuturesMinuteView>(Rect{0, 0, kMinuteChartWidth, pageHeight - 2}, this);
    fminuteView->attachOperation(this);
    mScrollView->addSubview(fminuteView);
    bView = fminuteView;
    baseInfoV = std::make_shared<SecurityBaseInfoView>(
        Rect{kMinuteChartWidth, 0, kPanelWidth, pageHeight - 2}, this);
    mScrollView->addSubview(baseInfoV);
    bView3 = baseInfoV;

    minInfoBarEx = std::make_shared<MinuteInfoBarEx>(Rect{0, 0, width, kQuoteBarHeight}, this);
    minInfoBarEx->attach(this);
    container->addSubview(minInfoBarEx);

    pageControl = chart_screen_chrome::makePageDots(
        {0, screen.height - bottom_bars::kIndexStripGap - kPageControlHeight, width,
            kPageControlHeight},
        kNumberOfPages);
    container->addSubview(pageControl);

    loadToolBar();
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
    container->addSubview(mScrollView);
    setView(container);

    addBottomToolbar(*container);
    setTitle(kTitle);
    titleC->setTitleText(kTitle);
    const chart_screen_chrome::IndexStripViews strip = chart_screen_chrome::addIndexStrip(*this);
    IndexView = strip.strip;
    indexbar = strip.ticker;

    tagImageView = std::make_shared<UIImageView>(Rect{0, 0, 120, 85});
    tagImageView->setImage(UIImage::imageNamed(kHintPicture));
    tagImageView->setBackgroundColor(UIColor::clear());
    showNavRightBtn();
    loadHorizViews();
    buildToolBarContents();
    loadFunctionMenu();
}

void FuturesMinuteViewController::loadScrollViewWithPage(Page page)
{
    const Rect scroll = mScrollView->bounds();
    UIViewController* child = nullptr;
    switch (page) {
    case Page::Minute: return;
    case Page::KLine: child = klineVC.get(); break;
    case Page::Ticks: child = priceVolumeVC.get(); break;
    case Page::Information: child = infoPageView.get(); break;
    case Page::F10: child = f10PageView.get(); break;
    }
    child->view()->setFrame({int(page) * scroll.width, 0, scroll.width, scroll.height});
    mScrollView->addSubview(child->view());
    if (page == Page::KLine) {
        if (FuturesKLineView* chart = klineVC->klineChart())
            chart->attach(this);
    }
}

// Another contract than the one the pages show: every page is emptied and the page the engine
// names asks for its data in full.
void FuturesMinuteViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    DataEngine& e = engine();
    m_orientation = UIApplication::sharedApplication().statusBarOrientation();
    resizeViews(m_orientation);
    setPriceInfo();
    const int number = e.screens.nFuturesMinViewPageNumber;
    const Page page = number >= 0 && number < kNumberOfPages ? Page(number) : Page::Minute;
    switchPage(page, false);
    pageControl->setCurrentPage(int(page));
    if (e.security.stk_tmpCode != e.futures.productCode) {
        fminuteView->clearViewData();
        fminuteView->reset();
        baseInfoV->clearViewData();
        klineVC->reset();
        priceVolumeVC->reset();
        switch (page) {
        case Page::Minute: processRefresh(true); break;
        case Page::KLine: klineVC->processRefresh(true); break;
        case Page::Ticks: priceVolumeVC->processRefresh(true); break;
        case Page::Information:
        case Page::F10: break;
        }
    }
    showSecurityTitle();
    setShowMinInfoBarExNames();
}

void FuturesMinuteViewController::showSecurityTitle()
{
    const DataEngine& e = engine();
    const std::string& name = e.futures.securityMinuteTitle;
    const std::string& code = e.futures.productCode;
    if (name.empty() || code.empty())
        return;
    titleC->setSecurityTitle(name, code);
    landscape->navbar().setNavTitle(name, chart_quote_bar::codeWithoutPrefix(code));
}

void FuturesMinuteViewController::showSelfView()
{
    const bool landscapeShown = isLandscape(m_orientation);
    if (UINavigationController* nav = navigationController())
        nav->setNavigationBarHidden(landscapeShown, false);
    UIApplication::sharedApplication().setStatusBarHidden(landscapeShown, false);
    showTagImageView(curPage);
    setFunctionMenuItems();
    ScreenNavigator::active().showLoginFirstEntryMinView();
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
    curPage = Page::Minute;
    mScrollView->setContentOffset({0, 0}, false);
    pageControl->setCurrentPage(int(Page::Minute));
    restoreToolBarDefaults();
    engine().screens.nFuturesMinViewPageNumber = 0;
    removeToolBarMenu(false);
    klineVC->stopTimers();
    ++tagImageGeneration;
    tagImageView->removeFromSuperview();
}

// The charts go back to the day cycle, so both bars go back to their first marks.
void FuturesMinuteViewController::clearViewsData()
{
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

ChartPage FuturesMinuteViewController::requestKindOf(Page page)
{
    switch (page) {
    case Page::Minute: return ChartPage::FuturesMinute;
    case Page::KLine: return ChartPage::FuturesKLine;
    case Page::Ticks: return ChartPage::FuturesTicks;
    case Page::Information: return ChartPage::Information;
    case Page::F10: return ChartPage::F10;
    }
    return ChartPage::FuturesMinute;
}

void FuturesMinuteViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    const std::optional<int> page = chart_screen_chrome::restingPage(scrollView, kNumberOfPages);
    if (!page)
        return;
    if (Page(*page) != curPage) {
        enterPage(Page(*page));
        curPage = Page(*page);
        pageControl->setCurrentPage(*page);
    }
    removeToolBarMenu(false);
}

void FuturesMinuteViewController::enterPage(Page page)
{
    engine().screens.nFuturesMinViewPageNumber = int(page);
    switch (page) {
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
void FuturesMinuteViewController::switchPage(Page page, bool animate)
{
    curPage = page;
    if (page == Page::Minute)
        showMinHView(false);
    else if (page == Page::KLine)
        showKLineHView(false);
    mScrollView->setContentOffset({int(page) * mScrollView->bounds().width, 0}, animate);
    if (page == Page::Information)
        loadInfoPage();
    else if (page == Page::F10)
        loadF10Page();
}

void FuturesMinuteViewController::loadInfoPage()
{
    const std::string address = WebPages::webAddress(WebPages::WebHost::News, kFuturesOverviewPath);
    if (!address.empty())
        infoPageView->loadUrl(address);
}

void FuturesMinuteViewController::loadF10Page()
{
    const DataEngine& e = engine();
    const std::string code = addressCode(e.futures.productCode);
    if (code.empty() || e.futures.prodcutListTile.empty())
        return;
    const std::string base = WebPages::webAddress(WebPages::WebHost::News, kF10Path);
    if (!base.empty())
        f10PageView->loadUrl(base + code + "/1.html");
}

void FuturesMinuteViewController::setShowMinInfoBarExNames()
{
    minInfoBarEx->setLabelNameText(InfoPair::First, "今开:");
    minInfoBarEx->setLabelNameText(InfoPair::Second, "持仓:");
    minInfoBarEx->setLabelNameText(InfoPair::Third, "最高:");
    minInfoBarEx->setLabelNameText(InfoPair::Fourth, "最低:");
}

void FuturesMinuteViewController::setPriceInfo()
{
    DataEngine& e = engine();
    const std::shared_ptr<SecurityDynamic> quote = e.security.securitydynamiclist;
    if (!e.security.securitystaticlist || !quote)
        return;
    landscape->showQuote(*quote);
    minInfoBarEx->setPriceVal(quote->getNewPriceString());
    const std::string change = quote->getZDString();
    minInfoBarEx->setZDFVal(chart_quote_bar::changeAndRate(change, quote->getZFString()));
    const int32_t settlement = e.getSecurityYSettlement();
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
    if (isviewupdate)
        setPriceInfo();
}
