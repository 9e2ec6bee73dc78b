#pragma once

#include "Market/ViewController/ChartScreen.h"

#include <array>
#include <cstdint>
#include <memory>

class BaseInfoView;
class KLineHorizontalViewControlller;
class KLineView;
class KlineInScrollViewController;
class MinuteHorizontalViewController;
class MinuteView;
class UIButton;

// The chart screen of one index (slot 9): whatever security the engine holds as current, on two
// pages side by side in a paging scroller under the quote bar: the minute chart with the index
// summary and market breadth beside it, and the K-line page with its period and indicator tool
// bar. Below them: the page dots, the index strip with its ticker and the bottom tool bar with
// the function menu (for Shanghai and Shenzhen indexes also the index contribution and the
// market quote detail).
//
// As the stock screen, it is told nothing: an opener makes a security current and sends the
// first group; the screen then asks on the engine's timers (timer 2 the minute page, timer 3
// the K-line page) once the interval has passed since the user's own last request, and the
// quote bar's page buttons walk the list of origin, handing stock and futures rows of the
// mixed lists to their screens. Turned to landscape, the screen shows the landscape pair of the
// stock screen instead, its half following the page.
class MinuteDPViewController : public ChartScreen {
public:
    enum class Page { Minute = kMinutePage, KLine = kKLinePage };

    MinuteDPViewController();
    ~MinuteDPViewController() override;

    // MinuteDPViewController.cpp: building, appearing, leaving and the pages.
    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    // Empties the views before another security is shown in place.
    void clearViewsData();
    void switchPage(Page page, bool animate) { switchPage(int(page), animate); }
    void switchPage(int page, bool animate) override;
    void onClicked(ViewBase* view, const void* userdata) override;

    // MinuteDPViewController+Refresh.cpp: request groups, timers and the strip's buttons.
    void processRefresh(bool full) override;
    void responseUpdate(const void* timer) override;
    void responseDynamic(const void* record) override;
    void responseMinute(int32_t) override;
    void didBecomeActive(const Notification& note) override;
    void willResignActive(const Notification& note) override;
    // Tag 0 refreshes the page shown, tag 1 asks the browser for a page it does not have.
    void btnAction(UIControl& sender) override;

    // MinuteDPViewController+ToolBar.cpp: tool bar items, menu, quote bar, marks.
    void setShowMinInfoBarExNames();
    void setPriceInfo();
    void reCalcMineBtnPos();

    // MinuteDPViewController+Walking.cpp: the previous or next security of the list of origin.
    void changePage(Step step, ChartPage kind) override;

    // What tests and the tour look at.
    Page currentPage() const { return Page(shownPage); }
    MinuteView& minuteChart() const { return *minuteView; }
    BaseInfoView& summary() const { return *baseInfoV; }
    KlineInScrollViewController& klinePage() const { return *klineVC; }
    UIButton& infoMineButton() const { return *infoMineBtn; }
    MinuteHorizontalViewController& landscapeMinutePage() const { return *minViewCH; }
    KLineHorizontalViewControlller& landscapeKLinePage() const { return *klineVCH; }

private:
    // MinuteDPViewController.cpp
    void loadScrollViewWithPage(Page page);
    void enterPage(int page) override;
    void refreshKLinePage(bool full) override;
    void showSecurityTitle();
    // The page the engine asks to show first; this screen has two.
    Page pageToShow() const;

    // MinuteDPViewController+ToolBar.cpp
    void chooseFunctionItem(int index) override;
    void setFunctionMenuItems() override;
    chart_marks::RotationHint::Placement hintPlacement() const override;
    void infoMinBtnAction(UIControl&);

    std::shared_ptr<MinuteView> minuteView;
    std::shared_ptr<BaseInfoView> baseInfoV;
    std::shared_ptr<UIButton> infoMineBtn;
    std::shared_ptr<KlineInScrollViewController> klineVC;
    std::shared_ptr<MinuteHorizontalViewController> minViewCH;
    std::shared_ptr<KLineHorizontalViewControlller> klineVCH;
};
