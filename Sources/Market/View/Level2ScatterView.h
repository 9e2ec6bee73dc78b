#pragma once

#include "Market/View/RecordPanel.h"
#include "Market/View/AnswerTexts.h"

#include <array>
#include <memory>
#include <string>

class Level2ScatterReportView;
class ScrollView;

// The Level-2 trade-size distribution: at the top two rounded blocks side by side, the buy
// block (extra-large, large and medium buy orders and institutional buying, in the rise colour)
// and the sell block (the same for sells, in the fall colour), each with four labelled shares;
// below them a scroll view with the list of large orders. The values are formatted when the
// distribution comes, not per frame.
class Level2ScatterView : public RecordPanel {
public:
    static constexpr int kRowHeight = 25;
    static constexpr int kBlockRows = 4;
    static constexpr int kFontSize = 14;
    // The list starts under the blocks and 10 points more.
    static constexpr double kListTop = kBlockRows * kRowHeight + 10;

    Level2ScatterView(const Rect& frame, ViewBaseController* controller);

    // The list follows the panel's size.
    void layoutSubviews() override;
    void responseLevel2Scatter(const void*) override;
    // Lets go of the engine's distribution and redraws the panel alone: the list shows its old
    // rows until it is drawn again.
    void clearViewData() override;

    int getRowHeight() const { return kRowHeight; }
    ScrollView& scrollView() const { return *scrollview; }
    Level2ScatterReportView& reportView() const { return *l2scatterview; }

private:
    using Values =
        std::array<std::string, 2 * kBlockRows>;  // the buy block's, then the sell block's

    void drawPanel(GraphicsContext* context, const Rect& rt) override;
    void drawAsix(GraphicsContext* context, const Rect& rt) const;
    void drawData(const Rect& rt);
    static Values formatValues();

    std::shared_ptr<ScrollView> scrollview;
    std::shared_ptr<Level2ScatterReportView> l2scatterview;
    AnswerTexts<Values> values_;
};
