#include "Trade/View/WTScrollTableListView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"

namespace {

constexpr UIColor kHeaderTint{0.208f, 0.208f, 0.208f, 0.95f};

}  // namespace

WTScrollTableListView::WTScrollTableListView(const Rect& frame)
    : FieldWidthListView(frame, nullptr)
{
    headerBar().setTintColor(kHeaderTint);
    // The trade screens take nothing from the quote engine, nor do their grids.
    DataEngine::Instance().observer->deatchObserver(this);
}
