/*
 * Builds the fund chart screen and moves it between its five pages. The trend's quote bar and
 * chart lie directly in the scroller, while the other four pages are views of their own
 * controllers, placed side by side after it. A tab tap, a menu choice and a swipe all lead to
 * refreshPage, which asks for the page or redraws it; taps and menu choices first need the fund's
 * own record to be held. shownPage ties the scroller, tab and dots together. When the engine's
 * current fund changes, followShownFund replaces what the other pages show.
 */
#include "Market/ViewController/OpenFundMinuteViewController.h"

#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/OpenFundDetailView.h"
#include "Market/View/OpenFundMinuteView.h"
#include "Market/ViewController/ChartQuoteBar.h"
#include "Market/ViewController/ChartScreenChrome.h"
#include "Market/ViewController/FootIndexStrip.h"
#include "Market/ViewController/OpenFundDetailViewController.h"
#include "Market/ViewController/OpenFundPageControllers.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIScreen.h"

#include <array>

namespace {

constexpr const char* kTitle = "走势";
constexpr double kTabBarHeight = 44;
constexpr double kQuoteBarHeight = 35;
constexpr double kPageControlHeight = 7;
// The space below the tab bar the pages leave to the dots, the strip and the tool bar.
constexpr double kPagesChrome = 162;

// The tab bar's items in page order; an item's tag is its page + 1.
struct TabItem {
    const char* title;
    const char* image;
};
constexpr std::array<TabItem, OpenFundMinuteViewController::kPageCount> kTabItems = {{
    {"走势", "mline.png"},
    {"概况", "Overview.png"},
    {"持股", "Hodings.png"},
    {"份额", "Share.png"},
    {"结构", "Structure.png"},
}};

constexpr int kMenuRows = 2;
constexpr int kMenuColumns = 3;
// Titles and icons run in the order of the index menuItemClick receives: 0 to 4 are the pages and
// 5 the announcements. Moving an entry in one list means moving it in the other and in that
// method's cases.
const std::vector<std::string> kMenuTitles = {
    "净值走势", "基本概况", "持股列表", "份额变动", "持有人结构", "公告"};
const std::vector<std::string> kMenuIcons = {"menu_JZZS.png", "menu_JBGK.png", "menu_CGLB.png",
    "menu_FEBD.png", "menu_CGRJG.png", "menu_Buletin.png"};

// The fund's record is held, with a code, and is the shown fund's: the pages and the news go by
// the shown fund, never by a record another fund's walk left.
bool fundInfoHeld()
{
    const FundState& funds = DataEngine::Instance().funds();
    return funds.openfund_static && !funds.openfund_static->code.empty() &&
        funds.infoOwner.isOf(funds.openfund_code);
}

}  // namespace

OpenFundMinuteViewController::OpenFundMinuteViewController()
    : PagedScreen(kPageCount)
{
    const Rect application = UIScreen::mainScreen().applicationFrame();
    // The tab bar belongs to the controller rather than to the view, so it exists before the view
    // is built; loadToolbar detaches it from a former parent and addToolbarItems adds it to the
    // current view.
    mToolbar = std::make_shared<UITabBar>(Rect{0, 0, application.width, kTabBarHeight});
    mToolbar->setDelegate(this);
    mToolbar->setUserInteractionEnabled(true);
    mToolbar->setAutoresizesSubviews(true);
}

void OpenFundMinuteViewController::loadSelfView()
{
    const Rect application = UIScreen::mainScreen().applicationFrame();
    const double width = application.width;
    // With an application frame 460 high the pages get 460 - 162 = 298. The dots at 460 - 118 =
    // 342 then start just where the pages end, 44 + 298, and on the trend page the chart keeps 298
    // - 35 = 263 below the quote bar.
    const double pageHeight = application.height - kPagesChrome;

    auto root = std::make_shared<UIView>(application);
    root->setBackgroundColor(UIColor::black());
    // Set before the rest is built, because the index strip and the tab bar are added through
    // view().
    setView(root);

    makePagesAndDots({0, kTabBarHeight, width, pageHeight},
        {0, application.height - 118, width, kPageControlHeight});
    mScrollView->setDelaysContentTouches(true);
    mScrollView->setExclusiveTouch(true);

    minInfoBar = std::make_shared<FundMinuteInfoBarEx>(Rect{0, 0, width, kQuoteBarHeight}, this);
    minInfoBar->attach(this);
    minInfoBar->setLabelNameText(InfoPair::Third, "累计:");
    minInfoBar->setLabelNameText(InfoPair::Fourth, "涨幅:");
    mScrollView->addSubview(minInfoBar);

    minuteView = std::make_shared<OpenFundMinuteView>(
        Rect{0, kQuoteBarHeight, width, pageHeight - kQuoteBarHeight}, this);
    minuteView->attachOperation(this);
    mScrollView->addSubview(minuteView);
    bView = minuteView;

    detailviewC = std::make_shared<OpenFundDetailViewController>();
    // The frame must be given before the loop below asks for the controller's view, which is built
    // from it at that moment.
    detailviewC->setCurFrame({0, 0, width, pageHeight - 2});
    holderstockviewC = std::make_shared<OpenFundHolderStockViewController>();
    sharesviewC = std::make_shared<OpenFundSharesViewController>();
    strcutviewC = std::make_shared<OpenFundStructViewController>();
    // Starts at 1, as the trend's views are already in the scroller.
    for (int page = 1; page < kPageCount; ++page)
        loadScrollViewWithPage(page);
    root->addSubview(mScrollView);
    root->addSubview(pageControl);
    loadIndexStrip();

    addBottomToolbar(*root);

    loadToolbar();
    showTitle(kTitle);
    loadMenu();
}

void OpenFundMinuteViewController::loadScrollViewWithPage(int page)
{
    if (page <= int(Page::Trend) || page >= kPageCount)
        return;
    const Rect scroll = mScrollView->bounds();
    // Pages lie one scroller width apart: at a width of 320, page 3 starts at x = 960. choosePage
    // scrolls to the same multiples.
    const Rect frame{page * scroll.width, 0, scroll.width, scroll.height};
    // The order must follow the Page values; the trend's entry is null and is kept out by the
    // check above.
    UIViewController* pages[] = {
        nullptr, detailviewC.get(), holderstockviewC.get(), sharesviewC.get(), strcutviewC.get()};
    const std::shared_ptr<UIView>& content = pages[page]->view();
    content->setFrame(frame);
    mScrollView->addSubview(content);
}

void OpenFundMinuteViewController::loadIndexStrip()
{
    const FootIndexStrip foot =
        addFootIndexStrip(*view(), *this, &OpenFundMinuteViewController::btnAction);
    foot.strip.setRefreshInset(IndexStrip::kNearRefreshInset);
    indexbar = foot.ticker;
}

void OpenFundMinuteViewController::loadToolbar()
{
    showNavRightBtn();
    mToolbar->removeFromSuperview();
    addToolbarItems();
}

void OpenFundMinuteViewController::addToolbarItems()
{
    std::vector<std::shared_ptr<UITabBarItem>> items;
    for (std::size_t page = 0; page < kTabItems.size(); ++page)
        items.push_back(std::make_shared<UITabBarItem>(
            kTabItems[page].title, UIImage::imageNamed(kTabItems[page].image), int(page) + 1));
    mToolbar->setItems(std::move(items), false);
    view()->addSubview(mToolbar);
}

void OpenFundMinuteViewController::loadMenu()
{
    addFunctionMenu(
        chart_screen_chrome::functionMenuItems(kMenuRows, kMenuColumns, kMenuTitles, kMenuIcons));
}

void OpenFundMinuteViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    showFundTitle();
    followShownFund();
}

std::array<OpenFundPageGrid*, 3> OpenFundMinuteViewController::tableGrids() const
{
    return {&holderstockviewC->grid(), &sharesviewC->grid(), &strcutviewC->grid()};
}

void OpenFundMinuteViewController::followShownFund()
{
    const std::string& code = DataEngine::Instance().funds().openfund_code;
    // For an unchanged fund the pages keep their contents, so this can be called on each refresh
    // and each appearance.
    if (code == shownFund)
        return;
    shownFund = code;
    detailviewC->detailView().showFund(code);
    for (OpenFundPageGrid* grid : tableGrids()) {
        grid->reset();
        grid->listAnswered();
    }
}

void OpenFundMinuteViewController::showFundTitle()
{
    const FundState& funds = DataEngine::Instance().funds();
    // Until both the code and the name are known the title stays as it was, at first the plain one
    // loadSelfView gave it.
    if (funds.openfund_code.empty() || funds.openfund_name.empty())
        return;
    titleC->setTitleText(chart_quote_bar::titleOf(funds.openfund_name, funds.openfund_code));
}

void OpenFundMinuteViewController::showSelfView()
{
    // Brings the tab and the dot back to the page last shown; shownPage keeps its value until
    // removeSelfView returns it to the trend.
    reloadTabBarStatus(shownPage);
    setPageNum(shownPage);
}

void OpenFundMinuteViewController::reloadTabBarStatus(int index)
{
    const auto& items = mToolbar->items();
    // An index without an item, as before the items are set, leaves the selection alone.
    if (index >= 0 && std::size_t(index) < items.size())
        mToolbar->setSelectedItem(items[std::size_t(index)]);
}

void OpenFundMinuteViewController::setPageNum(int page)
{
    pageControl->setCurrentPage(page);
}

// The screen has left the stack: back to the trend page, every page emptied and the fund's page
// lists let go, so the next fund's pages are asked for afresh.
void OpenFundMinuteViewController::removeSelfView()
{
    shownPage = int(Page::Trend);
    mScrollView->setContentOffset({0, 0});
    minInfoBar->clearViewData();
    minuteView->clearViewData();
    minuteView->reset();
    for (OpenFundPageGrid* grid : tableGrids()) {
        grid->reset();
        grid->clearViewData();
    }
    detailviewC->reset();
    detailviewC->detailView().clearViewData();
    removeMenuView();
    DataEngine::Instance().forgetFundPages();
}

void OpenFundMinuteViewController::choosePage(Page page, bool animate)
{
    // Set before the scroller moves, so a processRefresh made right after this call works on the
    // new page even while the scroll is still being animated.
    shownPage = int(page);
    mScrollView->setContentOffset({int(page) * mScrollView->bounds().width, 0}, animate);
}

void OpenFundMinuteViewController::tabBarDidSelectItem(UITabBar&, UITabBarItem& item)
{
    // Until the fund's record is held, a tap neither changes the page nor asks for anything.
    if (!fundInfoHeld())
        return;
    const int tag = item.tag();
    if (tag < 1 || tag > kPageCount)
        return;
    // Tag 3 stands for page 2, Holdings. A tap on the tab of the page already shown does not
    // scroll, but it still reaches the refresh below, which asks only if the data is not held.
    if (tag != currentTabTag())
        choosePage(Page(tag - 1), true);
    processRefresh(false);
    setPageNum(shownPage);
}

void OpenFundMinuteViewController::enterPage(int page)
{
    reloadTabBarStatus(page);
    // Takes the page from the argument instead of shownPage. Unlike taps and menu choices, a swipe
    // does not depend on fundInfoHeld.
    refreshPage(Page(page), false);
}

void OpenFundMinuteViewController::menuItemClick(CustomMenuView* menu, int index)
{
    // Only this screen's own menu is listened to; a click from another one, or from none, changes
    // nothing.
    if (menu == nullptr || menu != customMenuV.get())
        return;
    DataEngine& engine = DataEngine::Instance();
    if (fundInfoHeld()) {
        if (index >= 0 && index < kPageCount) {
            choosePage(Page(index), true);
            processRefresh(false);
            reloadTabBarStatus(index);
            setPageNum(index);
        } else if (index == kAnnouncementsItem) {
            // The news screen is switched to before the request is sent. Without a navigator the
            // switch is skipped, but the request still goes out.
            if (ScreenNavigator* navigator = ScreenNavigator::current())
                navigator->switchCurView(int(ScreenId::FundNewsList), std::nullopt);
            engine.requestOpenNewsList(engine.funds().openfund_code);
        }
    }
    // Stands outside the check for the fund's record, so the menu closes even when the choice had
    // no effect.
    removeMenuViewAnimate();
}
