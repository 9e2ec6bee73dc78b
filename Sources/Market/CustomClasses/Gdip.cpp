/*
 * Draws lines, shapes, gradients and texts on a graphics context. Shape functions take the context
 * as an argument and return when it is null, whereas text functions draw on the current one. Each
 * shape changes the state between a save and a restore, so the two must stay paired on every path.
 * For texts, `fontOf` turns a style into a font, `textBox` places the line, and `drawString` does
 * the painting; a text that is absent draws nothing.
 */
#include "Market/CustomClasses/Gdip.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/TextCoding.h"
#include "Graphics/TextLayout.h"

#include <cmath>
#include <span>

namespace {

constexpr double kMeasureWidth = 300;
constexpr double kMinimumFitSize = 9;
constexpr double kDash[] = {2, 3};
constexpr double kEpsilon = 1e-7;

// Halved in single precision, as the points are given.
Point midpoint(Point a, Point b)
{
    return {double((float(a.x) + float(b.x)) / 2.0f), double((float(a.y) + float(b.y)) / 2.0f)};
}

void addLines(GraphicsContext& context, const Point* pts, int count)
{
    // Without points the path stays as it is, and the caller's stroke or fill has nothing to add
    // from here.
    if (pts == nullptr || count < 1)
        return;
    context.moveTo(pts[0]);
    for (int i = 1; i < count; ++i)
        context.addLineTo(pts[i]);
}

// From wherever the path stands: a quadratic curve toward each point but the last, ending midway
// to the next. The smoothed line then runs straight to the last point.
void addQuadCurves(GraphicsContext& context, const Point* pts, int count)
{
    // For points A, B and C the curves end midway between A and B, then midway between B and C.
    // The caller must add the line to C itself.
    for (int i = 0; i + 1 < count; ++i)
        context.addQuadCurveTo(pts[i], midpoint(pts[i], pts[i + 1]));
}

// The opening and closing of every stroked shape: the caller's state is saved, the stroke set
// up, and after drawing the context is flushed and the caller's state comes back.
void beginStroke(GraphicsContext& context, const UIColor& clr, double width, bool antialias)
{
    // Saved before anything is set, so that the restore in `endShape` undoes all of it; each call
    // needs a matching `endShape`.
    context.saveGState();
    context.setShouldAntialias(antialias);
    context.setStrokeColor(clr);
    context.setLineWidth(width);
}

void endShape(GraphicsContext& context)
{
    context.flush();
    context.restoreGState();
}

void strokeLines(GraphicsContext* context, const Point* pts, int count, const UIColor& clr,
    float width, std::span<const double> dash)
{
    if (context == nullptr)
        return;
    beginStroke(*context, clr, width, true);
    // Set inside the saved state, so the dashes end with this shape. An empty span means a solid
    // line.
    if (!dash.empty())
        context->setLineDash(0, dash);
    addLines(*context, pts, count);
    context->strokePath();
    endShape(*context);
}

// Draws the gradient over the current clip, from the rectangle's top to its bottom.
void drawVerticalGradient(
    GraphicsContext& context, const Rect& rt, const UIColor* colors, int clrNum)
{
    if (colors == nullptr || clrNum < 1)
        return;
    // The colours are spread over the rectangle's full height, not over the clipped shape.
    context.drawLinearGradient(std::span(colors, size_t(clrNum)), rt.origin(), {rt.x, rt.maxY()});
}

double measuredWidth(std::string_view str, const UIFont& font)
{
    return TextLayout::measure(str, font, kMeasureWidth).width;
}

struct Shortened {
    std::string text;
    bool cut =
        false;  // a shorter prefix that fits, not the whole text nor the lone first character
};

// Drops one character at a time from the end until what is left fits; the first character when
// nothing shorter fits.
Shortened shortenToWidth(std::string_view str, const UIFont& font, double width)
{
    // A text that fits comes back whole and not marked as cut.
    if (measuredWidth(str, font) <= width)
        return {std::string(str), false};
    // Lengths are counted in UTF-16 units, not bytes, to match `utf16Substring`.
    const size_t length = TextCoding::utf16Length(str);
    // If only three characters of "ABCDE" fit, "ABCD" is tried and then "ABC" is returned as cut.
    // Each try measures the text anew, so the cost grows with the number of characters dropped.
    for (size_t i = 1; i < length; ++i) {
        std::string prefix = TextCoding::utf16Substring(str, 0, length - i);
        if (measuredWidth(prefix, font) <= width)
            return {std::move(prefix), true};
    }
    // Reached when not even one character fits. It is not marked as cut, so `getDspStringEX` adds
    // no "…" to it.
    return {TextCoding::utf16Substring(str, 0, 1), false};
}

void drawString(std::string_view str, const Rect& rect, const UIFont& font, TextAlignment alignment,
    LineBreakMode mode, const UIColor& clr)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr)
        return;
    // No state is saved here, so both colours stay set on the context after the text is drawn.
    context->setFillColor(clr);
    context->setStrokeColor(clr);
    context->drawText(str, rect, font, alignment, mode);
}

}  // namespace

void Gdip::fillRect(GraphicsContext* context, const Rect& rt, const UIColor& clr)
{
    if (context == nullptr)
        return;
    context->saveGState();
    context->saveGState();
    context->setShouldAntialias(true);
    context->setFillColor(clr);
    context->fillRect(rt);
    // Closes the inner of the two saves; `endShape` closes the outer one.
    context->restoreGState();
    endShape(*context);
}

void Gdip::drawRect(GraphicsContext* context, const Rect& rt, const UIColor& clr)
{
    if (context == nullptr)
        return;
    beginStroke(*context, clr, 1.0, true);
    context->addRect(rt);
    context->strokePath();
    endShape(*context);
}

void Gdip::drawRect(GraphicsContext* context, const Rect& rt, const UIColor& clr, int width,
    bool allowsAntialiasing)
{
    if (context == nullptr)
        return;
    beginStroke(*context, clr, width, allowsAntialiasing);
    context->strokeRect(rt);
    endShape(*context);
}

void Gdip::drawRect2(GraphicsContext* context, const Rect& rt, const UIColor& clr, int width)
{
    drawRect(context, rt, clr, width, true);
}

// The path is built in a space scaled by the oval sizes, where every corner is a quarter circle
// of radius 1; it is stroked after that space is left, so the line keeps its width.
void Gdip::drawRoundRect(
    GraphicsContext* context, const Rect& rt, float ovalWidth, float ovalHeight, const UIColor& clr)
{
    if (context == nullptr)
        return;
    context->saveGState();
    // The line width is not set here: the stroke takes the one the context already holds.
    context->setStrokeColor(clr);
    context->beginPath();
    // An oval size near zero would be divided by below, so such a rectangle gets square corners.
    if (std::fabs(ovalWidth) < kEpsilon || std::fabs(ovalHeight) < kEpsilon) {
        context->addRect(rt);
    } else {
        context->saveGState();
        context->translate(rt.x, rt.y);
        context->scale(ovalWidth, ovalHeight);
        // A rectangle of 100 by 40 with ovals of 10 and 5 becomes 10 by 8 in the scaled space,
        // where a radius of 1 stands for corners 10 wide and 5 high.
        const double fw = rt.width / ovalWidth;
        const double fh = rt.height / ovalHeight;
        // Starts halfway along the right edge, so that the first arc has a straight piece leading
        // into it and the closing line ends on that same edge.
        context->moveTo({fw, fh / 2});
        context->addArcToPoint({fw, fh}, {fw / 2, fh}, 1);
        context->addArcToPoint({0, fh}, {0, fh / 2}, 1);
        context->addArcToPoint({0, 0}, {fw / 2, 0}, 1);
        context->addArcToPoint({fw, 0}, {fw, fh / 2}, 1);
        context->closePath();
        context->restoreGState();
    }
    context->strokePath();
    context->restoreGState();
}

void Gdip::drawLine(
    GraphicsContext* context, const Point* pts, int count, const UIColor& clr, float width)
{
    strokeLines(context, pts, count, clr, width, {});
}

void Gdip::drawDashLine(
    GraphicsContext* context, const Point* pts, int count, const UIColor& clr, float width)
{
    strokeLines(context, pts, count, clr, width, kDash);
}

void Gdip::drawCurveLine(GraphicsContext* context, const Point* pts, int count, const UIColor& clr,
    float width, bool allowsAntialiasing)
{
    // The points are checked here because the first one is read directly, not through `addLines`.
    if (context == nullptr || pts == nullptr || count < 1)
        return;
    beginStroke(*context, clr, width, allowsAntialiasing);
    context->moveTo(pts[0]);
    addQuadCurves(*context, pts, count);
    // The curves stop midway to the last point, so this line completes the stroke. A single point
    // gets no line.
    if (count > 1)
        context->addLineTo(pts[count - 1]);
    context->strokePath();
    context->setShouldAntialias(true);
    endShape(*context);
}

void Gdip::fillPolygon(GraphicsContext* context, const Point* pts, int count, const UIColor& clr)
{
    if (context == nullptr)
        return;
    context->saveGState();
    context->setShouldAntialias(true);
    context->beginPath();
    addLines(*context, pts, count);
    // Joins the last point to the first, so callers need not repeat the first one.
    context->closePath();
    context->setFillColor(clr);
    context->fillPath();
    endShape(*context);
}

void Gdip::fillGradientRect(
    GraphicsContext* context, const Rect& rt, const UIColor* colors, int clrNum)
{
    if (context == nullptr)
        return;
    context->saveGState();
    // The clip belongs to the saved state and ends with the restore; without it the gradient would
    // not be held to the rectangle.
    context->clipToRect(rt);
    drawVerticalGradient(*context, rt, colors, clrNum);
    context->restoreGState();
}

void Gdip::fillGradientPolygon(GraphicsContext* context, const Rect& rt, const Point* pts,
    int count, const UIColor* colors, int clrNum)
{
    if (context == nullptr || pts == nullptr || count < 1)
        return;
    const double bottom = rt.maxY();
    context->saveGState();
    context->beginPath();
    // The outline rises from the rectangle's bottom to the first point, follows the points, and
    // drops back to the bottom below the last one.
    context->moveTo({pts[0].x, bottom});
    context->addLineTo(pts[0]);
    // The same smoothing as in `drawCurveLine`, so the upper edge matches a curve drawn there
    // through the same points.
    addQuadCurves(*context, pts, count);
    context->addLineTo(pts[count - 1]);
    context->addLineTo({pts[count - 1].x, bottom});
    context->addLineTo({pts[0].x, bottom});
    context->closePath();
    context->clip();
    // Runs over the height of `rt`, so a given height has the same colour however high the points
    // reach.
    drawVerticalGradient(*context, rt, colors, clrNum);
    context->restoreGState();
}

std::string Gdip::getDspString(std::string_view str, const UIFont& font, const Rect& dspRect)
{
    // The lengths agree for plain ASCII only. A text such as "Ω12" has 3 units in 4 bytes and
    // comes back whole, however wide it is.
    if (TextCoding::utf16Length(str) != str.size())
        return std::string(str);
    return shortenToWidth(str, font, dspRect.width).text;
}

// The "…" is not measured: a cut text may end up wider than the width.
std::string Gdip::getDspStringEX(std::string_view str, const UIFont& font, int dspwidth)
{
    // Unlike `getDspString`, this shortens texts beyond ASCII as well.
    Shortened shortened = shortenToWidth(str, font, dspwidth);
    if (shortened.cut)
        shortened.text += "…";
    return shortened.text;
}

Size Gdip::getDspStringSize(std::string_view str, const UIFont& font)
{
    return TextLayout::measure(str, font, kMeasureWidth);
}

UIFont Gdip::fontOf(const TextStyle& style)
{
    // A size of 0 selects the standard font in either weight; other sizes are passed on.
    if (style.bold)
        return style.fontSize == 0 ? StandardFonts::GetBoldSysFont()
                                   : StandardFonts::GetBoldSysFont2(style.fontSize);
    return style.fontSize == 0 ? StandardFonts::GetSysFont()
                               : StandardFonts::GetSysFont2(style.fontSize);
}

// Vertically centred: a box as high as the font's lower-case letters plus its capitals.
Rect Gdip::textBox(const TextStyle& style, const Rect& rect)
{
    if (!style.verticallyCentred)
        return rect;
    const FontMetrics& metrics = fontOf(style).metrics();
    const double height = metrics.xHeight + metrics.capHeight;
    // With an x-height of 8 and capitals of 12, a rectangle 40 high gives a box 20 high, 10 below
    // its top. When the box is higher than the rectangle the offset is negative and the box starts
    // above it.
    return {rect.x, rect.y + (rect.height - height) / 2, rect.width, height};
}

void Gdip::drawStringInRect2(const TextStyle& style, std::optional<std::string_view> str,
    const Rect& rect, TextAlignment alignment, const UIColor& clr)
{
    if (!str)
        return;
    const UIFont font = fontOf(style);
    // Shortened to the full width of `rect`, which `textBox` leaves unchanged; only the vertical
    // place and the height differ.
    const std::string shown = getDspString(*str, font, rect);
    drawString(shown, textBox(style, rect), font, alignment, LineBreakMode::WordWrap, clr);
}

void Gdip::drawStringInRectEx(const TextStyle& style, std::optional<std::string_view> str,
    const Rect& rect, TextAlignment alignment, LineBreakMode breakmode, const UIColor& clr)
{
    if (!str)
        return;
    // The text is passed on whole, so what happens to an overlong one is up to `breakmode`.
    drawString(*str, textBox(style, rect), fontOf(style), alignment, breakmode, clr);
}

void Gdip::drawStringInRect(int fit, std::optional<std::string_view> str, const Rect& rect,
    TextAlignment alignment, const UIColor& clr)
{
    if (!str)
        return;
    UIFont font = StandardFonts::GetSysFont();
    // Only a `fit` of 1 adapts the size to the width; other values keep the standard font.
    if (fit == 1) {
        const double size = TextLayout::fittingFontSize(*str, font, rect.width, kMinimumFitSize);
        // Rounded down, so a fitting size of 11.8 becomes 11 and not a larger size than was found
        // to fit.
        font = StandardFonts::GetSysFont2(int(size));
    }
    drawString(*str, rect, font, alignment, LineBreakMode::WordWrap, clr);
}

void Gdip::drawStringInRect(std::optional<std::string_view> str, const Rect& rect,
    const UIFont& font, TextAlignment alignment, const UIColor& clr)
{
    if (!str)
        return;
    // Uses the caller's font and rectangle as given, with neither shortening nor vertical
    // centring.
    drawString(*str, rect, font, alignment, LineBreakMode::WordWrap, clr);
}

void Gdip::drawTexttoContext(std::optional<std::string_view> str, Point pt, const UIColor& clr)
{
    if (!str)
        return;
    // The rectangle carries only the starting point; its width and height are 0.
    drawString(*str, {pt.x, pt.y, 0, 0}, StandardFonts::GetSysFont(), TextAlignment::Left,
        LineBreakMode::Clip, clr);
}
