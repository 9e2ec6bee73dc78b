#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UIScrollView.h"

#include <memory>

class IndexBarView;
class IndexBigView;
class IndexGXListView;
class UIButton;
class UIPageControl;
struct ITEM_ROW;

// The index analysis screen (slot 15, "分析"): two pages about the current index, swiped
// sideways: its contribution list (page 0) and its market's large orders (page 1), over a page
// indicator, the index strip (information, ticker, refresh) and the bottom tool bar. Each page
// asks for its first 30 rows when it comes to the front; a contribution row opens the stock's
// chart.
class IndexAnalysisViewController : public ViewBaseController, public UIScrollViewDelegate {
public:
    enum StripButton { kRefreshButton = 0, kInformationButton = 1 };
    static constexpr int kRows = 30;

    IndexAnalysisViewController();

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    void didBecomeActive(const Notification&) override;
    void btnAction(UIControl& sender) override;
    void onClicked(ViewBase* view, const void* userdata) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    // Asks for the list of the page in front.
    void processRefresh();

    // For tests and the tour.
    IndexGXListView& contributionView() const { return *indexgxlistview; }
    IndexBigView& largeOrderView() const { return *ddkzV; }
    UIScrollView& pager() const { return *mScrollView; }
    UIPageControl& pageIndicator() const { return *pageControl; }
    UIButton& stripButton(StripButton button) const;

private:
    void openStock(const ITEM_ROW& row);

    std::shared_ptr<UIScrollView> mScrollView;
    std::shared_ptr<IndexGXListView> indexgxlistview;
    std::shared_ptr<IndexBigView> ddkzV;
    std::shared_ptr<UIPageControl> pageControl;
    std::shared_ptr<IndexBarView> indexbar;
    std::shared_ptr<UIButton> refreshBtn, infoBtn;
};
