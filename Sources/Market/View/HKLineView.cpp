#include "Market/View/HKLineView.h"

#include "Market/DataProvider/DataEngine.h"

auto HKLineView::volumeCell(const KLineItem& bar) const -> LegendCell
{
    return {"VOL:" + bar.getVolString(), bar.getVolColor()};
}

auto HKLineView::legendCells(size_t index, const Color& dateColour) const -> std::vector<LegendCell>
{
    const KLineItem& bar = (*DataEngine::Instance().kline.stk_kline)[index];
    switch (m_seltech) {
    case DDX: return {{"DDX:" + bar.getDDXValueString(), dateColour}};
    case DDY: return {{"DDY:" + bar.getDDYValueString(), dateColour}};
    case DDZ: return {{"DDZ:" + bar.getDDZValueString(), namedColor("clrLine1")}};
    case SUPL: return {{"SUPL:" + bar.getSuplString(), dateColour}};
    default: return LandscapeKLineChart::legendCells(index, dateColour);
    }
}
