#include "Market/View/HKLineView.h"

// The money-flow series and the capital line in the date's colour; DDZ, like the indicators'
// first lines, in the first line colour.
auto HKLineView::legendCells(size_t index, const Color& dateColour) const -> std::vector<LegendCell>
{
    switch (m_seltech) {
    case DDX:
    case DDY:
    case SUPL: return {{techValues(index).front().text(), dateColour}};
    default: return LandscapeKLineChart::legendCells(index, dateColour);
    }
}
