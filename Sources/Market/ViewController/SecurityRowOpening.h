#pragma once

class ViewBaseController;
struct ITEM_ROW;

// A security row of a quote list tapped: the security becomes the engine's current one, the
// chart screen of its kind (stock, index or futures) opens, and that chart's first page group
// goes out after an emptied queue. Where the row came from (the list the chart's quote bar
// walks) is the caller's to set afterwards.
void openSecurityChart(ViewBaseController& screen, const ITEM_ROW& row);
