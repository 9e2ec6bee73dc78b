#include "Market/View/KLineView.h"

#include "Market/CustomClasses/FloatPanel.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include <algorithm>
#include <array>

int32_t KLineView::floatPanelKind() const
{
    return DataEngine::Instance().security().stk_type;
}

// The kinds whose bars the panel's rows describe; the others show the cross alone.
bool KLineView::hasFloatPanel(int32_t kind) const
{
    static constexpr std::array<int32_t, 10> kKinds = {0, 1, 2, 3, 4, 6, 7, 8, 16, 17};
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

std::vector<const char*> KLineView::floatPanelTitles() const
{
    return {"时", "开", "高", "低", "收", "量", "额", "幅", "换"};
}

// The prices the candles are drawn by (adjusted day bars of a stock, else raw), the volume,
// the amount, the change rate and the turnover ("--" for an index).
void KLineView::fillFloatPanel(FloatPanel& panel, size_t barIndex)
{
    const KLineItem& bar = (*DataEngine::Instance().kline().stk_kline)[barIndex];
    const bool adjusted = showsExRightsPrices();
    panel.modifyitem(0, bar.getDateString(), bar.getDateColor());
    panel.modifyitem(1, adjusted ? bar.getEROpenString() : bar.getOpenString(),
        adjusted ? bar.getEROpenColor() : bar.getOpenColor());
    panel.modifyitem(2, adjusted ? bar.getERHighString() : bar.getHighString(),
        adjusted ? bar.getERHighColor() : bar.getHighColor());
    panel.modifyitem(3, adjusted ? bar.getERLowString() : bar.getLowString(),
        adjusted ? bar.getERLowColor() : bar.getLowColor());
    panel.modifyitem(4, adjusted ? bar.getERCloseString() : bar.getCloseString(),
        adjusted ? bar.getERCloseColor() : bar.getCloseColor());
    panel.modifyitem(5, bar.getVolString(), bar.getVolColor());
    panel.modifyitem(6, bar.getAmountString(), bar.getAmountColor());
    panel.modifyitem(7, adjusted ? bar.getERZFString() : bar.getZFString(),
        adjusted ? bar.getERZFColor() : bar.getZFColor());
    panel.modifyitem(8, floatPanelKind() == 0 ? "--" : bar.getHSString(), bar.getHSColor());
}
