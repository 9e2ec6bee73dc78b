#pragma once

#include "Market/ViewController/ChartScreen.h"

// The kinds of chart screen, one row each: the pages in order, named by their request groups,
// where the screens' memory keeps the page shown, whose bars the K-line charts show and the tag of
// the period group's button.
namespace chart_kinds {

// Minute, K-line, Level-2 and information pages.
extern const ChartKind kStock;
// Minute and K-line pages; the page is remembered where the stock screen remembers its own,
// and the K-line page asks for the stock's group.
extern const ChartKind kIndex;
// Minute, K-line, ticks, information and F10 pages.
extern const ChartKind kFutures;

}  // namespace chart_kinds
