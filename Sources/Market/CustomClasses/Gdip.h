#pragma once

#include "Graphics/GraphicsContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <optional>
#include <string>
#include <string_view>

// The drawing steps every drawn view repeats: outlined and filled rectangles, polylines,
// smoothed curves, dashed lines, polygons, vertical gradients and text placed in a rectangle.
//
// Shape operations draw into the context they are handed (a view passes the current one) and do
// nothing without one; they leave its colours, widths, dashes, clip and antialiasing as they
// found them. Text operations draw into the current context and leave the text's colour as its
// fill and stroke colour. An absent string (nullopt) draws nothing.
class Gdip {
public:
    Gdip() = delete;

    // Shapes. Points are the caller's array of `count` points.
    static void fillRect(GraphicsContext* context, const Rect& rt, const UIColor& clr);
    static void drawRect(GraphicsContext* context, const Rect& rt, const UIColor& clr);  // 1 wide
    static void drawRect(GraphicsContext* context, const Rect& rt, const UIColor& clr, int width,
        bool allowsAntialiasing);
    static void drawRect2(GraphicsContext* context, const Rect& rt, const UIColor& clr, int width);
    // Outlines the rectangle with elliptical corners of the oval sizes; square corners when
    // either size is zero.
    static void drawRoundRect(GraphicsContext* context, const Rect& rt, float ovalWidth,
        float ovalHeight, const UIColor& clr);
    static void drawLine(
        GraphicsContext* context, const Point* pts, int count, const UIColor& clr, float width);
    // Dashes 2 on, 3 off.
    static void drawDashLine(
        GraphicsContext* context, const Point* pts, int count, const UIColor& clr, float width);
    // A smoothed line: it passes through the midpoints of the points and bends at the points.
    static void drawCurveLine(GraphicsContext* context, const Point* pts, int count,
        const UIColor& clr, float width, bool allowsAntialiasing);
    static void fillPolygon(
        GraphicsContext* context, const Point* pts, int count, const UIColor& clr);
    // The colours evenly spaced from the rectangle's top (the first) to its bottom (the last).
    static void fillGradientRect(
        GraphicsContext* context, const Rect& rt, const UIColor* colors, int clrNum);
    // The same gradient under the smoothed line through the points, down to the rectangle's
    // bottom.
    static void fillGradientPolygon(GraphicsContext* context, const Rect& rt, const Point* pts,
        int count, const UIColor* colors, int clrNum);

    // Measuring. An ASCII string wider than the rectangle loses characters from its end until
    // it fits (down to one character); any other string is returned whole.
    static std::string getDspString(std::string_view str, const UIFont& font, const Rect& dspRect);
    // Any string shortened the same way, ending with "…" when cut.
    static std::string getDspStringEX(std::string_view str, const UIFont& font, int dspwidth);
    // Wrapped by words within 300 points.
    static Size getDspStringSize(std::string_view str, const UIFont& font);

    // The font and placement of the text operations below, named at the call:
    // `{.bold = true, .fontSize = 15, .verticallyCentred = true}`.
    struct TextStyle {
        bool bold = false;
        int fontSize = 0;  // 0 stands for 16 points
        // The text box is the font's x-height plus cap height high, centred in the rectangle.
        bool verticallyCentred = false;
    };

    // The font of a style, and the box its text is set in within a rectangle.
    static UIFont fontOf(const TextStyle& style);
    static Rect textBox(const TextStyle& style, const Rect& rect);

    // Text in Helvetica of the style, shortened by getDspString.
    static void drawStringInRect2(const TextStyle& style, std::optional<std::string_view> str,
        const Rect& rect, TextAlignment alignment, const UIColor& clr);
    // The same font and centring, never shortened, with the line-break mode.
    static void drawStringInRectEx(const TextStyle& style, std::optional<std::string_view> str,
        const Rect& rect, TextAlignment alignment, LineBreakMode breakmode, const UIColor& clr);
    // In 16-point Helvetica; with `fit` 1 the font first shrinks, down to 9 points, until the
    // text fits the width.
    static void drawStringInRect(int fit, std::optional<std::string_view> str, const Rect& rect,
        TextAlignment alignment, const UIColor& clr);
    static void drawStringInRect(std::optional<std::string_view> str, const Rect& rect,
        const UIFont& font, TextAlignment alignment, const UIColor& clr);
    // One line from the point, in 16-point Helvetica.
    static void drawTexttoContext(
        std::optional<std::string_view> str, Point pt, const UIColor& clr);
};
