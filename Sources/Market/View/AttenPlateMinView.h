#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "Market/View/AttentionCharts.h"

#include <cstdint>
#include <memory>
#include <vector>

class UIImageView;
class UILabel;

// One shown date of the comparison: the day's rise of the stock and of its sector against the
// entry before, as fractions (0.05 is +5 %). Only the series the dates come from has a rise on
// every item; the other has one where it holds the same date (`isNOZF`).
struct AttenZFItem {
    float stockZF = 0;
    float plateZF = 0;
    int32_t date = 0;
    bool isNOZF = false;
};

// The middle chart of the attention screen: the day-over-day rise of the stock against its
// sector's on a fixed axis from +10 % to -10 %, the sector as a filled area under its curve, the
// stock as a second curve, the sector's name down a strip at the left, a legend at the top and
// the first and last date below. It keeps the rise pairs it worked out from the engine's two
// attention lists, and reads the rest from the engine as it draws.
class AttenPlateMinView : public ViewBase {
public:
    using Side = attention_charts::Side;

    AttenPlateMinView(const Rect& frame, ViewBaseController* controller);
    ~AttenPlateMinView() override;

    // Shows the short window (6) or the whole lists (any other number) and works the rises out
    // again.
    void setDspType(int32_t type);
    int32_t dspType() const { return dspType_; }

    void responseAttentionTrendStock(const void*) override;
    // An answer without data, of whatever request: the rises go.
    void responseNoData() override;
    // Lets go of the sector's list and name and of the rises worked out from the lists, which
    // are the security's own: the next security's chart starts empty.
    void clearViewData() override;
    // Back to the short window, without working anything out again.
    void reset() override { dspType_ = attention_charts::kShortWindow; }

    // The rise of a price against the one before it; 0 when either is below 1.
    static float riseOf(int32_t price, int32_t previous);
    // Builds the rise pairs of the shown dates of the lists, one item per shown date of the
    // longer list (on equal counts, of the one whose base day is not the earlier).
    void setZFValue(const attention_charts::Trend& stock, const attention_charts::Trend& sector);
    const std::vector<AttenZFItem>& zfArray() const { return zfArray_; }
    // The list the rise pairs were built from.
    Side reference() const { return reference_; }

    const Rect& rtMin() const { return rtMin_; }
    void drawRect(const Rect& rect) override;

private:
    void rebuild();
    void drawAsix(GraphicsContext* context, const Rect& rt) const;
    void drawYAsixValue(const Rect& rt) const;
    void drawTopText(const Rect& rt) const;
    void drawLeftText(GraphicsContext* context, const Rect& rt) const;
    void drawBottomText(const Rect& rt) const;
    void drawZFLine(GraphicsContext* context, const Rect& rt) const;

    std::vector<AttenZFItem> zfArray_;
    Side reference_ = Side::Stock;
    std::shared_ptr<UILabel> leftLabel;
    std::shared_ptr<UIImageView> imgViewBG;
    Rect rtMin_, rtLeftInfo_, rtTopInfo_, rtBottomInfo_;
    int32_t dspType_ = attention_charts::kShortWindow;
    mutable std::vector<Point> stockPoints_, sectorPoints_;
};
