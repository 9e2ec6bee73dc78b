#pragma once

#include "Graphics/Font.h"
#include "Graphics/Geometry.h"
#include "Graphics/LineGlyphs.h"
#include "Graphics/TextStyle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;
typedef struct _cairo cairo_t;

// Text laid out in a box with a font, an alignment and a line-break mode. Lines sit at the
// baselines of the font's own family, one line height apart, whatever fallback faces a line
// uses: a line mixing Chinese and Latin keeps its Latin text where it would be alone. Measuring
// and drawing share this layout, so what is measured is what is drawn. The lines' widths and
// glyphs are read out once, for a layout kept and drawn frame after frame.
class TextLayout {
public:
    // A box width of 0 or less sets no width (one line per paragraph); a height of 0 or less sets
    // no height.
    TextLayout(std::string_view text, const Font& font, Size box, TextAlignment alignment,
        LineBreakMode mode);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The widest shown line by the shown lines' height.
    Size size() const { return size_; }
    int lineCount() const { return lineCount_; }
    // The shown text, lines joined by "\n", with "…" where truncation cut it.
    std::string visibleText() const;
    // Draws with the context's current source, the box's top left at the origin; `clip` is the
    // context's clip in pixels when the caller knows it to be that one box.
    void draw(cairo_t* cr, Point origin, std::optional<Rect> clip = std::nullopt) const;
    // Where drawing at the origin may leave ink: each shown line's box and its glyphs' ink,
    // with room for glyphs placed on whole pixels and coverage reaching past the outlines; within
    // the box when lines are clipped.
    Rect inkBounds(Point origin) const;

    // The size of the text wrapped by words within the width, at any height, rounded up to
    // whole points as string measuring reports it.
    static Size measure(std::string_view text, const Font& font, double width);
    // The largest size, from the font's size down in steps of one, at which the text fits the
    // width on one line; the minimum size when none does.
    static double fittingFontSize(
        std::string_view text, const Font& font, double width, double minimumSize);

private:
    PangoLayoutLine* line(int index) const;
    double lineOffset(int index) const;

    // A shown line: its logical width, its glyphs' ink from the line's start on the baseline,
    // and its glyphs, none where Pango must draw it.
    struct Line {
        double width = 0;
        Rect ink;
        std::optional<LineGlyphs> glyphs;
    };

    PangoLayout* layout_ = nullptr;
    Font font_;
    Size box_;
    TextAlignment alignment_;
    LineBreakMode mode_;
    int lineCount_ = 0;
    std::vector<Line> lines_;  // the shown ones
    Size size_;
};
