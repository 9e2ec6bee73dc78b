#pragma once

#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/ViewController/LandscapeKLinePage.h"

#include <memory>

class HKLineView;
class UIButton;
class UIControl;

// The landscape K-line page of the stock and index chart screens: the landscape K-line chart,
// the step buttons, and the "除权" button with its menu of ex-rights modes ("前复权", "后复权",
// "不复权"), offered for Shanghai and Shenzhen stocks, funds and bonds only. Every refresh of
// the page first drops the engine's queued and pending requests.
class KLineHorizontalViewControlller : public LandscapeKLinePage, public CustomMenuOperation {
public:
    static constexpr double kStepInterval = 0.3;
    static constexpr double kMenuSeconds = 0.6;
    // The menu hangs above the page's top edge until shown.
    static constexpr double kMenuHiddenY = -108;

    // Whether the host offers the ex-rights modes: the stock screen does; on the index screen
    // the button never shows and the top text strip keeps the chart's own width.
    enum class ExRights { Offered, NeverShown };

    explicit KLineHorizontalViewControlller(ExRights exRights);

    void processRefresh(bool full) override;
    // Also the ex-rights mode back to none.
    void reset() override;
    void checkERRighStatus();
    void willShowInLandscape() override;
    void hiddenERBtn(bool hide);
    void btnERAction(UIControl& sender);
    void menuItemClick(CustomMenuView* menu, int index) override;
    void showEXRightMenu();
    void removeEXRightMenu();
    void resetEXRightMenu();

    void responseStockEXRight(const void* answer) override;
    void responseUpdate(const void* timer) override;

    HKLineView* klineView() const { return klineView_.get(); }
    UIButton& exRightsButton() const { return *btnER; }
    CustomMenuView& exRightsMenu() const { return *exRightMenuV; }
    bool isEXRightMenuShown() const;

protected:
    void loadSelfView(UIView& root) override;
    std::shared_ptr<KLineChartView> makeChart(const Rect& frame) override;

private:
    void slideMenu(double top);

    ExRights exRights_;
    std::shared_ptr<HKLineView> klineView_;
    std::shared_ptr<CustomMenuView> exRightMenuV;
    std::shared_ptr<UIButton> btnER;
};
