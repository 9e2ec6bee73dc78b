#include "Market/CustomClasses/CustomTabView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/CustomView.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <array>

namespace {

// A tab's corners from lower left over the two upper corners to lower right, as offsets from
// the rectangle's origin; `baseline` stands for the system font's height. Tabs 1 and 2 tuck
// their outline's lower left corner under the tab before them.
struct TabShape {
    double fillLeft, topLeft, topRight, right;
    double outlineLeft;
    double outlineLeftRise;
};

constexpr std::array<TabShape, CustomTabView::kTabCount> kTabs{{
    {2, 8, 36, 42, 2, 0},
    {36, 43, 71, 77, 40, 10},
    {71, 78, 106, 112, 75, 10},
}};
constexpr double kTabTop = 4;

std::array<Point, 4> corners(const TabShape& tab, const Rect& rect, double baseline, bool outline)
{
    const double left = outline ? tab.outlineLeft : tab.fillLeft;
    const double leftY = outline ? baseline - tab.outlineLeftRise : baseline;
    return {{{rect.x + left, rect.y + leftY}, {rect.x + tab.topLeft, rect.y + kTabTop},
        {rect.x + tab.topRight, rect.y + kTabTop}, {rect.x + tab.right, rect.y + baseline}}};
}

}  // namespace

void CustomTabView::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    CustomView::drawBorder(context, rect);
    const UIColor border =
        ColorConstant::Instance().getColorWith("clrBorder").value_or(UIColor::white());
    const double baseline = StandardFonts::GetSysFontHeight();
    if (m_tabIndex >= 0 && m_tabIndex < kTabCount) {
        for (int tab = 0; tab < kTabCount; ++tab) {
            if (tab != m_tabIndex) {
                const auto fill = corners(kTabs[size_t(tab)], rect, baseline, false);
                Gdip::fillPolygon(context, fill.data(), 4, UIColor::black());
            }
        }
        const auto selected = corners(kTabs[size_t(m_tabIndex)], rect, baseline, false);
        Gdip::fillPolygon(context, selected.data(), 4, border);
    }
    for (const TabShape& tab : kTabs) {
        const auto outline = corners(tab, rect, baseline, true);
        Gdip::drawLine(context, outline.data(), 4, border, 1);
    }
}
