#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "Market/View/AnswerTexts.h"

#include <array>
#include <string>

// How a stock's trading splits by order size: a table of three rows (medium, large and
// extra-large orders) and four columns (buy label, buy share, sell label, sell share), one
// default-font line high a row, at the panel's top. It draws nothing at all until the engine
// holds the shares; they are formatted when they come, not per frame.
class StockScatterView : public ViewBase {
public:
    static constexpr int kRows = 3;
    static constexpr int kColumns = 4;
    // A row is as high as the font's letters, and the Chinese labels reach its top: the texts
    // stand this far down in their rows so that they clear the rule above them.
    static constexpr double kTextDrop = 2;

    StockScatterView(const Rect& frame, ViewBaseController* controller);

    void drawRect(const Rect& rect) override;
    void responseStockScatter(const void*) override;
    // Lets go of the engine's shares without a redraw: the last table stays on screen until
    // the view is next drawn, which then draws nothing.
    void clearViewData() override;

private:
    using Shares = std::array<std::string, 2 * kRows>;  // buy side, then sell side, medium first

    void drawAsix(
        GraphicsContext* context, const Rect& rt, double rowHeight, double columnWidth) const;
    void drawData(const Rect& rt, double rowHeight, double columnWidth);
    static Shares formatShares();

    AnswerTexts<Shares> shares_;
};
