#pragma once

#include "Market/ViewController/LandscapeMinutePage.h"
#include "UIKit/UIDelegate.h"

#include <cstdint>
#include <memory>

class MinuteFullScreenView;
class UIButton;
class UIControl;
class UIView;

// The landscape minute page of the stock and index chart screens: the landscape minute chart,
// the "L2指标" button that slides in a bar of three Level-2 series for the chart's lower pane
// (offered for Shanghai and Shenzhen stocks only), and the news-mark button on the price line.
// The hosts call checkMinuteHViewStatus when they lay out for a new orientation and refresh the
// minute data themselves; the page sends its own group when the user picks a series.
class MinuteHorizontalViewController : public LandscapeMinutePage, public UIDelegate {
public:
    // The bar's items: tag, title and the lower pane each shows.
    static constexpr int kFirstSeriesTag = 10;
    static constexpr double kBarSeconds = 0.6;

    void checkMinuteHViewStatus();
    void willShowInLandscape() override { checkMinuteHViewStatus(); }
    void checkDisplayL2Btn();
    // Also the lower pane back to volume, the bar out of sight and the news mark hidden.
    void reset() override;
    void l2BtnAction(UIControl& sender);
    void l2ItemAction(UIControl& sender);
    void processRefresh(bool full) override;
    void reCalcMineBtnPos();
    void infoMinBtnAction(UIControl& sender);

    void responseMinute(int32_t) override;
    void responseUpdate(const void* timer) override;

    MinuteFullScreenView* fullMinView() const { return fullMinView_.get(); }
    UIButton& l2Button() const { return *btnL2; }
    UIView& indicatorBar() const { return *l2IndexView; }
    UIButton& infoMineButton() const { return *infoMineBtn; }
    // The bar is out when its left edge is at 0.
    bool isIndicatorBarShown() const;

protected:
    void loadSelfView(UIView& root) override;
    std::shared_ptr<MinuteChartBase> makeChart(const Rect& frame) override;

private:
    void loadIndicatorBar(double width, double height);
    void showExBar();
    void hideExBar();
    void slideBar(double left);

    std::shared_ptr<MinuteFullScreenView> fullMinView_;
    std::shared_ptr<UIView> l2IndexView;
    std::shared_ptr<UIButton> btnL2;
    std::shared_ptr<UIButton> infoMineBtn;
};
