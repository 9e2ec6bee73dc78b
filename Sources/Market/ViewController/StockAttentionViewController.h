#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <cstdint>
#include <memory>

class AttenPlateMinView;
class AttentionStockInfoView;
class IndexBarView;
class StockAttentionHistogramView;
class UIButton;
class UISegmentedControl;

// The stock attention screen "关注度" (slot 32): the information panel of the current stock
// beside the chart of its rises against its sector's, the attention histogram below, a
// two-segment control choosing the last five days or five weeks, the index strip and the bottom
// tool bar. The opener asks for the two attention trends; the screen asks again on its refresh
// button, on timer 3 and when the application becomes active, with the merging form once both
// trends are held, and not at all while both are held outside Shanghai's trading window.
class StockAttentionViewController : public ViewBaseController {
public:
    // The index strip's buttons, by tag (the own-stock button shares the information button's).
    enum StripButton { kRefreshButton = 0, kInformationButton = 1 };
    // The dates the charts show for each segment.
    static constexpr int32_t kFiveDays = 6;
    static constexpr int32_t kFiveWeeks = 26;

    StockAttentionViewController();

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    void didBecomeActive(const Notification&) override;

    // 0 a timer tick or the refresh button (skipped outside the trading window with both
    // trends held), 1 forced.
    void processRefresh(int flag);
    // Empties the panel and both charts (and with them the engine's two trends) and puts the
    // segment back to the five days without asking for anything.
    void reset();
    void setSegementIndex(int index);
    void setResetStatus(bool reset) { isReset = reset; }

    void btnAction(UIControl& sender) override;
    void responseUpdate(const void* tick) override;
    void responseSelfSelOperation(int32_t result) override;

    // For tests and the tour.
    AttentionStockInfoView& infoPanel() const { return *stockInfoView; }
    AttenPlateMinView& sectorChart() const { return *plateMinView; }
    StockAttentionHistogramView& histogram() const { return *histogramView; }
    UISegmentedControl& periodControl() const { return *segCtrl; }
    UIButton& stripButton(StripButton button) const;
    UIButton& ownStockButton() const { return *addSelectBtn; }

private:
    void loadIndexView(const Rect& screen);
    void segmentAction(UIControl& sender);
    void showOwnStockMark(bool own);

    std::shared_ptr<AttentionStockInfoView> stockInfoView;
    std::shared_ptr<AttenPlateMinView> plateMinView;
    std::shared_ptr<StockAttentionHistogramView> histogramView;
    std::shared_ptr<UISegmentedControl> segCtrl;
    std::shared_ptr<UIButton> addSelectBtn, infoBtn, refreshBtn;
    std::shared_ptr<UIView> IndexView;
    std::shared_ptr<IndexBarView> indexbar;
    bool isReset = false;
};
