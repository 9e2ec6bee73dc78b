#pragma once

#include "Market/ViewController/ChartScreen.h"

#include <array>
#include <cstdint>
#include <memory>

class BroPageExController;
class FutureMinuteHViewController;
class FuturesKLineHViewController;
class FuturesKLineViewController;
class KLineChartView;
class FuturesMinuteView;
class PriceVolumeListController;
class SecurityBaseInfoView;

// The chart screen of one futures contract (slot 24): the engine's current contract
// (productCode, named securityMinuteTitle) on five pages side by side in a paging scroller under
// a quote bar: the minute chart with the two-page quote panel, the K-line page with its period
// and indicator tool bar, the tick list, the futures information page and the contract's F10
// page. Below them: the page dots, the index strip with its ticker and the bottom tool bar with
// its function menu.
//
// The screen is told nothing: an opener makes a contract current and sends the first group;
// from then on the screen asks on the engine's timers for the page shown (timer 2 the minute
// page, timer 3 the K-line page, timer 1 the tick list and the quote under the web pages), each
// only once its interval has passed since the user's last own request. The quote bar's buttons
// step to the previous or next entry of the list the contract was opened from. Turned to
// landscape on the minute or K-line page, the screen shows its landscape pair instead, its half
// following the page.
class FuturesMinuteViewController : public ChartScreen {
public:
    enum class Page {
        Minute = kMinutePage,
        KLine = kKLinePage,
        Ticks = 2,
        Information = 3,
        F10 = 4
    };
    // The product category whose contracts have underlying stocks: the menu offers them.
    static constexpr int32_t kStockIndexFuturesKind = 127;

    FuturesMinuteViewController();
    ~FuturesMinuteViewController() override;

    // FuturesMinuteViewController.cpp: building, appearing, leaving, the pages.
    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    // Empties every view and page before another contract is shown.
    void clearViewsData();
    void switchPage(Page page, bool animate) { switchPage(int(page), animate); }
    void switchPage(int page, bool animate) override;
    void setPriceInfo();
    void setShowMinInfoBarExNames();
    void loadInfoPage();
    void loadF10Page();
    void responseSecurityDynamic(const void*) override;

    // FuturesMinuteViewController+Refresh.cpp: request groups, timers, the strip's buttons.
    // The minute page's group: the tail of the minute values while the contract's static
    // record and points are held, else everything; nothing out of trading hours with both held.
    void processRefresh(bool full) override;
    // The quote alone, while a web page shows.
    void refreshDynamic(bool full);
    void responseUpdate(const void* timer) override;
    void didBecomeActive(const Notification& note) override;
    void willResignActive(const Notification& note) override;
    void btnAction(UIControl& sender) override;
    // The web pages ask for the minute page's group, the F10 page once it is loaded.
    void requestPage(ChartPage page, const std::string& code) override;

    // FuturesMinuteViewController+Walking.cpp: the previous or next entry of the list of origin.
    void changePage(Step step, ChartPage kind) override;

    // What tests and the tour look at.
    Page currentPage() const { return Page(shownPage); }
    FuturesMinuteView& minuteChart() const { return *fminuteView; }
    SecurityBaseInfoView& quotePanel() const { return *baseInfoV; }
    FuturesKLineViewController& klinePage() const { return *klineVC; }
    PriceVolumeListController& ticksPage() const { return *priceVolumeVC; }
    BroPageExController& infoPage() const { return *infoPageView; }
    BroPageExController& f10Page() const { return *f10PageView; }
    FutureMinuteHViewController& landscapeMinutePage() const { return *minViewCH; }
    FuturesKLineHViewController& landscapeKLinePage() const { return *klineVCH; }

private:
    // FuturesMinuteViewController.cpp
    void loadScrollViewWithPage(Page page);
    void enterPage(int page) override;
    void refreshKLinePage(bool full) override;
    void showSecurityTitle();

    // FuturesMinuteViewController+ToolBar.cpp
    void chooseFunctionItem(int index) override;
    void setFunctionMenuItems() override;
    chart_marks::RotationHint::Placement hintPlacement() const override;

    std::shared_ptr<FuturesMinuteView> fminuteView;
    std::shared_ptr<SecurityBaseInfoView> baseInfoV;
    std::shared_ptr<FuturesKLineViewController> klineVC;
    std::shared_ptr<PriceVolumeListController> priceVolumeVC;
    std::shared_ptr<BroPageExController> infoPageView;
    std::shared_ptr<BroPageExController> f10PageView;
    std::shared_ptr<FutureMinuteHViewController> minViewCH;
    std::shared_ptr<FuturesKLineHViewController> klineVCH;
};
