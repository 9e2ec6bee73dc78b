#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/ViewController/CommentaryChrome.h"
#include "UIKit/UITableView.h"

#include <memory>

class UIActivityIndicatorView;
class UIButton;
class UILabel;

// The real-time commentary list "实时解盘" (slot 11): the comments the engine holds
// (`realInfoList`), one per row, ten more asked for by the load-more footer or the strip's
// refresh button from the position after the last held. Opening the list (the base's
// jumpToStockRealInfo) decides whether the held comments stay or are asked for afresh; the
// screen itself never asks for the first page. Rows open nothing.
class StockRealInfoListViewController : public ViewBaseController,
                                        public UITableViewDataSource,
                                        public UITableViewDelegate {
public:
    static constexpr int kPageItems = 10;

    StockRealInfoListViewController();
    ~StockRealInfoListViewController() override;

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double) override;
    void btnAction(UIControl& sender) override;
    void loadNextPageAction(UIControl&);
    // With comments held the load-more footer shows, without them the empty-list notice.
    void refreshFooterViewStatus();

    void responseStockRelInfoList(const void*) override;
    void responseNoData() override;

    // Table.
    int numberOfRowsInSection(UITableView&, int) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override;
    void didSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override;

    // For tests, the tour and the benchmark.
    UITableView& table() const { return *mTableView; }
    UIView& footer() const { return *footerView; }
    UIButton& loadMoreButton() const { return *loadNextPageData; }
    const UIActivityIndicatorView& spinner() const { return *m_activityV; }
    const UILabel& emptyNotice() const { return *labelTip; }
    const CommentaryChrome& chrome() const { return *chrome_; }

private:
    void resizeViews(UIInterfaceOrientation orientation);
    void requestNextPage() const;

    std::shared_ptr<UITableView> mTableView;
    std::shared_ptr<UIView> footerView;
    std::shared_ptr<UIButton> loadNextPageData;
    std::shared_ptr<UIActivityIndicatorView> m_activityV;
    std::shared_ptr<UILabel> labelTip;
    std::unique_ptr<CommentaryChrome> chrome_;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::Portrait;
};
