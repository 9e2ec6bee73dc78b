#include "Trade/View/WTScrollTableListView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"

namespace {

constexpr UIColor kHeaderTint{0.208f, 0.208f, 0.208f, 0.95f};
constexpr UIColor kEvenRow{0.353f, 0.353f, 0.353f, 1};
constexpr UIColor kOddRow{0.278f, 0.278f, 0.278f, 1};

}  // namespace

WTScrollTableListView::WTScrollTableListView(const Rect& frame)
    : FieldWidthListView(frame, nullptr)
{
    headerBar().setTintColor(kHeaderTint);
    // The trade screens take nothing from the quote engine, nor do their grids.
    DataEngine::Instance().observer->deatchObserver(this);
}

UIColor WTScrollTableListView::rowColour(int row) const
{
    return row % 2 == 0 ? kEvenRow : kOddRow;
}
