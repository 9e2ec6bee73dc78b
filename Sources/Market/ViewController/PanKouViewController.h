#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UIScrollView.h"

#include <memory>

class ListViewAnimation;
class PanKouDetailTitleView;
class PanKouDetailView;
class PanKouView;
class UIButton;

// The quote detail screen: the 20-field quote panel over the security's latest ticks, which
// the user pages through by pulling the list past its top (newer ticks) or bottom (older ones)
// edge; refreshed on engine timer 1. The security is the engine's current one.
class PanKouViewController : public ViewBaseController, public UIScrollViewDelegate {
public:
    // What the tick list is doing.
    enum class Paging { Idle = 0, Newer = 1, Older = 2, Answered = 4 };
    static constexpr int16_t kTicksPerPage = 20;

    PanKouViewController();
    ~PanKouViewController() override;

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void showSelfView() override;
    void removeSelfView() override;
    void didBecomeActive(const Notification& notification) override;

    // The screen's group: static data (full), quote, the breadth of a Shanghai or Shenzhen
    // index, and the newest ticks unless older ones are being read.
    void processRefresh(bool full);
    // Sizes the list to the ticks held and ends a page download.
    void resizeContents();
    void btnAction(UIControl& sender) override;

    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    void responseUpdate(const void* timer) override;
    void responseSecurityMin(const void* answer) override;
    void responseSelfSelOperation(int32_t result) override;

    Paging paging() const { return m_FlipPageType; }
    bool refreshesNewestTicks() const { return isRefresh; }
    UIScrollView* tickScroller() const { return scrollview.get(); }
    PanKouView* panel() const { return baseInfo.get(); }
    PanKouDetailView* ticks() const { return detailCtns.get(); }
    ListViewAnimation* newerIndicator() const { return m_topLVA.get(); }
    ListViewAnimation* olderIndicator() const { return m_bottomLVA.get(); }
    UIButton* addOwnStockButton() const { return addSelBtn.get(); }
    UIButton* removeOwnStockButton() const { return delSelBtn.get(); }

private:
    // The offsets at which the bottom and the top indicator are fully in view.
    double olderThreshold() const;
    double newerThreshold() const;
    void holdAt(double y);
    bool ticksFitView() const;
    void restShortListAtTop();

    std::shared_ptr<PanKouView> baseInfo;
    std::shared_ptr<PanKouDetailTitleView> detailTitle;
    std::shared_ptr<PanKouDetailView> detailCtns;
    std::shared_ptr<UIScrollView> scrollview;
    std::shared_ptr<ListViewAnimation> m_topLVA, m_bottomLVA;
    std::shared_ptr<UIView> IndexView;
    std::shared_ptr<UIButton> addSelBtn, delSelBtn;
    int m_rowHeight = 0;
    Paging m_FlipPageType = Paging::Idle;
    bool isRefresh = true;
};
