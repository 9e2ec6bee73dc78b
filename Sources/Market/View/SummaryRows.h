#pragma once

#include "Graphics/GraphicsContext.h"
#include "UIKit/UIColor.h"

#include <optional>
#include <string>
#include <vector>

// One row of the narrow quote summaries beside the minute charts: a label at the left of the
// row's cell and its value at the right of the same cell.
struct SummaryRow {
    std::optional<std::string> label;  // none: a value-only row
    std::string value;
    UIColor colour;
};

// Centred Chinese labels of the regular font reach their row's top, where the outline or a rule
// runs: the summaries in that font start their first row this far down so that glyphs clear it.
constexpr double kSummaryTextDrop = 2;

// Draws the rows one under the other from `first`, each as high as `first`, labels in
// "clrWhiteText"; the texts in `fontSize`, vertically centred.
void drawSummaryRows(const std::vector<SummaryRow>& rows, Rect first, int fontSize);

// A line across the rectangle `rowsDown` rows below its top, dashed or solid, in "clrBorder".
enum class RuleStyle { Dashed, Solid };
void drawRowRule(
    GraphicsContext* context, const Rect& rt, double rowHeight, int rowsDown, RuleStyle style);
