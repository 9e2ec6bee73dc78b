#pragma once

#include "Market/CustomClasses/PageGroup.h"

struct ITEM_ROW;

// A security row of a quote list tapped: the security becomes the engine's current one, the
// chart screen of its kind (stock, index or futures) opens, and that chart's first page group
// goes out after an emptied queue, the news marks' times of a marked row asked for where the
// list says. Where the row came from (the list the chart's quote bar walks) is the caller's
// to set afterwards.
void openSecurityChart(const ITEM_ROW& row, InfoMarksAt marksAt);
