#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class L2BaseInfoView;
class L2BuySellViewController;
class Level2MinView;
class Level2ScatterView;
class UIButton;
class UISegmentedControl;

// The Level-2 page of the stock chart screen: a segmented control over three segments (the
// ten-level book beside the order queue, the money-flow chart beside the capital panel, the
// trade-size distribution), each with its own views and request group. The page is never
// pushed; the stock screen decides when it refreshes.
class Level2MinViewController : public ViewBaseController {
public:
    enum Segment : int { TenLevels = 0, MoneyFlow = 1, LargeOrders = 2 };
    static constexpr double kHeaderHeight = 40;
    static constexpr int32_t kLargeOrderRows = 16;

    Level2MinViewController();
    ~Level2MinViewController() override;

    // The height of every data view under the header: what the screen leaves below its bars,
    // strips and panels.
    static double dataViewHeight();

    void loadSelfView() override;
    // One request group for the selected segment.
    void processRefresh(bool full);
    // Clears the data of every view of the page.
    void reset();
    // Selects a segment on the control and shows its views, without asking for data.
    void setShowSegmentCtrlByIndex(int index);
    void setMinuteViewUserInteractionEnabled(bool enabled);
    // The page runs no timer of its own; here for the host's symmetry with the K-line page.
    void stopTimers() {}

    void responseMinute(int32_t answer) override;

    // The user's choice of a segment: its views, the mark button, its data.
    void segmentAction(UIControl& sender);
    void showViewByIndex(int index);
    // Places the information-mine button at the chart's mark, or hides it.
    void reCalcMineBtnPos();
    void infoMinBtnAction(UIControl& sender);

    int selectedSegment() const;
    UISegmentedControl* segmentControl() const { return segCtrl.get(); }
    Level2MinView* minuteChart() const { return l2minuteView.get(); }
    L2BaseInfoView* capitalPanel() const { return l2baseInfoV.get(); }
    Level2ScatterView* distributionView() const { return ddkzView.get(); }
    L2BuySellViewController* tenLevels() const { return l2BuySellC.get(); }
    UIButton* infoMineButton() const { return infoMineBtn.get(); }

private:
    void requestMoneyFlow(bool full, bool open);

    std::shared_ptr<Level2MinView> l2minuteView;
    std::shared_ptr<L2BaseInfoView> l2baseInfoV;
    std::shared_ptr<Level2ScatterView> ddkzView;
    std::shared_ptr<L2BuySellViewController> l2BuySellC;
    std::shared_ptr<UISegmentedControl> segCtrl;
    std::shared_ptr<UIButton> infoMineBtn;
};
