#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/UIColor.h"

#include <array>
#include <optional>
#include <string>

// The quote panel of a stock or index: twenty labelled values in two columns of ten rows,
// grouped by dashed lines under rows 2, 5 and 7. It shows the engine's dynamic quote, the
// static record's limit prices and, for an index, the market amounts of its breadth answer.
// The value texts are formatted when a dynamic answer (or a reset) has come, not at every frame.
class PanKouView : public ViewBase {
public:
    static constexpr int kRows = 10;
    static constexpr int kFontSize = 14;

    PanKouView(const Rect& frame, ViewBaseController* controller);

    // The next draw shows the frame and labels only.
    void reset() override;
    // The next draw shows what the engine holds now, even right after a reset: a screen shown
    // again may find its security's records already held, with no answer coming to show them.
    void showHeldRecords();
    // A quote is the current security's: it ends a blank left by a reset. The other answers the
    // panel draws from (static data, an index's breadth) wait for the next quote.
    void responseDynamic(const void*) override;
    void drawRect(const Rect& rect) override;
    // Its drawing ends the emptied look a reset asked for.
    bool drawingChangesState() const override { return true; }

    // The rows are text high, and centred text rises above its row: every row's cells stand
    // this far down so that its glyphs clear the outline or the dashed line on its top.
    static constexpr double kRowDrop = 4;
    // The cells a column's labels and values are drawn in, for row 0 of a view this wide.
    static Rect labelCell(double width, int column);
    static Rect valueCell(double width, int column);

private:
    struct Value {
        std::optional<std::string> text;  // none: the cell stays empty
        UIColor colour;
    };
    using Values = std::array<Value, kRows * 2>;  // row by row, left then right

    void drawAsix(GraphicsContext* context, const Rect& rt) const;
    void drawData(const Rect& rt);
    // Formats every value from what the engine holds now.
    static Values formatValues();

    Values values_;
    bool valuesStale_ = true;
    bool isClearData = false;
};
