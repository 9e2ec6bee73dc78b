#include "Trade/View/WTScrollTableListView.h"

namespace {

constexpr UIColor kHeaderTint{0.208f, 0.208f, 0.208f, 0.95f};

}  // namespace

WTScrollTableListView::WTScrollTableListView(const Rect& frame)
    : FieldWidthListView(frame, nullptr)
{
    headerBar().setTintColor(kHeaderTint);
}
