/*
 * Draws a button's additions over the platform's own drawing: an optional line under the platform
 * title and a second title along the bottom edge. The setters only store a value and ask for a
 * redraw; drawRect reads what they stored when the button is next drawn.
 */
#include "Market/CustomClasses/customButton.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

namespace {

constexpr UIColor kLightGrey{0.667f, 0.667f, 0.667f, 1};
constexpr double kUnderLineGap = 2;

}  // namespace

customButton::customButton(const Rect& frame)
    : UIButton(frame)
    , titleFont_(StandardFonts::GetBoldSysFont2(16))
    , titleClr_(kLightGrey)
{
}

void customButton::setShowUnderLine(bool shows)
{
    isShowUnderLine = shows;
    setNeedsDisplay();
}

void customButton::setStrTitle(std::optional<std::string> title)
{
    strTitle_ = std::move(title);
    setNeedsDisplay();
}

void customButton::setTitleFont(const UIFont& font)
{
    titleFont_ = font;
    setNeedsDisplay();
}

void customButton::setTitleClr(const UIColor& color)
{
    titleClr_ = color;
    setNeedsDisplay();
}

Rect customButton::titleRectForContentRect(const Rect& rect)
{
    const std::string title = currentTitle();
    const Size size = title.empty() ? Size{} : Gdip::getDspStringSize(title, titleLabel().font());
    // A 40 by 16 text in a 100 by 30 rectangle at the origin gives {30, 7, 40, 16}.
    return {rect.x + (rect.width - size.width) / 2, rect.y + (rect.height - size.height) / 2,
        size.width, size.height};
}

void customButton::drawRect(const Rect& rect)
{
    UIButton::drawRect(rect);
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    if (isShowUnderLine) {
        const Rect t = titleRectForContentRect(rect);
        // Without a platform title the box has no width, so no line is drawn.
        if (t.width > 0) {
            const double y = t.y + t.height + kUnderLineGap;
            const Point line[2] = {{t.x, y}, {t.x + t.width, y}};
            Gdip::drawLine(context, line, 2, UIColor::black(), 1);
        }
    }
    if (strTitle_) {
        const FontMetrics& metrics = titleFont_.metrics();
        // The cast drops the fraction: 8.4 and 11.5 give a strip 19 high, ending at the bottom
        // edge.
        const double g = static_cast<int>(metrics.xHeight + metrics.capHeight);
        Gdip::drawStringInRect(*strTitle_, {0, rect.height - g, rect.width, g}, titleFont_,
            TextAlignment::Center, titleClr_);
    }
}
