/*
 * The constructor lays the text out once with Pango and settles how many lines show. Drawing, ink
 * bounds and visible text then walk those lineCount_ lines, using the width, ink box and glyphs
 * kept for each in lines_. Vertical spacing comes from the font's own metrics and alignment from
 * lineOffset(), so size, bounds and drawing agree on where a line lies. measure() and
 * fittingFontSize() get their layouts from the thread's cache.
 */
#include "Graphics/TextLayout.h"

#include "Graphics/FontSystem.h"
#include "Graphics/TextLayoutCache.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

static PangoEllipsizeMode ellipsizeMode(LineBreakMode mode)
{
    switch (mode) {
    case LineBreakMode::HeadTruncation: return PANGO_ELLIPSIZE_START;
    case LineBreakMode::TailTruncation: return PANGO_ELLIPSIZE_END;
    case LineBreakMode::MiddleTruncation: return PANGO_ELLIPSIZE_MIDDLE;
    default: return PANGO_ELLIPSIZE_NONE;
    }
}

TextLayout::TextLayout(
    std::string_view text, const Font& font, Size box, TextAlignment alignment, LineBreakMode mode)
    : layout_(pango_layout_new(FontSystem::Instance().context()))
    , font_(font)
    , box_(box)
    , alignment_(alignment)
    , mode_(mode)
{
    // The length is passed because a string view need not end in a zero byte.
    pango_layout_set_text(layout_, text.data(), int(text.size()));
    PangoFontDescription* description = font.newPangoDescription();
    pango_layout_set_font_description(layout_, description);
    // Pango copies the description when it is set, so this one is freed here.
    pango_font_description_free(description);

    // In Clip mode, or without a box width, no width is set: lines break only where the text
    // itself breaks, and a truncating mode adds no ellipsis.
    if (mode != LineBreakMode::Clip && box.width > 0) {
        pango_layout_set_width(layout_, pango_units_from_double(box.width));
        // Modes other than CharacterWrap break between words and split a word only when it is too
        // wide for a line by itself.
        pango_layout_set_wrap(
            layout_, mode == LineBreakMode::CharacterWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        pango_layout_set_ellipsize(layout_, ellipsizeMode(mode));
        // With a height Pango ellipsizes the last line that fits; -1 keeps one line.
        pango_layout_set_height(layout_, box.height > 0 ? pango_units_from_double(box.height) : -1);
    }

    lineCount_ = pango_layout_get_line_count(layout_);
    const double lineHeight = font.metrics().lineHeight;
    if (box.height > 0 && lineHeight > 0) {
        // With 20-point lines a box 40 high shows two lines, one 30 high shows one, and one 10
        // high still shows one. The small addition keeps a height that misses a whole number of
        // lines by rounding from losing its last line.
        const int fitting = std::max(1, int(std::floor(box.height / lineHeight + 1e-6)));
        lineCount_ = std::min(lineCount_, fitting);
    }
    double widest = 0;
    for (int i = 0; i < lineCount_; ++i) {
        PangoRectangle ink, logical;
        // The ink box is relative to the line's start on the baseline, so ink above the baseline
        // has a negative y.
        pango_layout_line_get_extents(line(i), &ink, &logical);
        Line& shown = lines_.emplace_back();
        shown.width = pango_units_to_double(logical.width);
        shown.ink = {pango_units_to_double(ink.x), pango_units_to_double(ink.y),
            pango_units_to_double(ink.width), pango_units_to_double(ink.height)};
        shown.glyphs = LineGlyphs::of(line(i));
        widest = std::max(widest, shown.width);
    }
    // Only the shown lines count towards the size. Without a box width, lineOffset() aligns within
    // this widest line.
    size_ = {widest, lineCount_ * lineHeight};
}

TextLayout::~TextLayout()
{
    g_object_unref(layout_);
}

// The line belongs to layout_ and must be neither changed nor released.
PangoLayoutLine* TextLayout::line(int index) const
{
    return pango_layout_get_line_readonly(layout_, index);
}

// Alignment is applied here rather than by Pango so that it also holds without a box width
// (within the widest line) and for clipped lines wider than the box.
double TextLayout::lineOffset(int index) const
{
    const double width = box_.width > 0 ? box_.width : size_.width;
    // In a box 100 wide, a line of 60 starts at 20 when centred and at 40 when right-aligned. A
    // clipped line of 120 gives -10 and -20, so it runs out past the left edge.
    const double room = width - lines_[size_t(index)].width;
    switch (alignment_) {
    case TextAlignment::Center: return room / 2;
    case TextAlignment::Right: return room;
    case TextAlignment::Left: return 0;
    }
    return 0;
}

std::string TextLayout::visibleText() const
{
    const std::string_view text = pango_layout_get_text(layout_);
    std::string shown;
    for (int i = 0; i < lineCount_; ++i) {
        // A line break is written between shown lines, whether the text had one there or Pango
        // wrapped it.
        if (i > 0) {
            shown += '\n';
        }
        for (GSList* run = line(i)->runs; run != nullptr; run = run->next) {
            const PangoItem* item = static_cast<PangoGlyphItem*>(run->data)->item;
            // An ellipsis item's range covers the text it replaces, so copying that range would
            // bring the hidden words back.
            if (item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) {
                shown += "…";
                continue;
            }
            shown += text.substr(size_t(item->offset), size_t(item->length));
        }
    }
    return shown;
}

void TextLayout::draw(cairo_t* cr, Point origin, std::optional<Rect> clip) const
{
    const FontMetrics& metrics = font_.metrics();
    cairo_save(cr);
    const bool clipped = mode_ == LineBreakMode::Clip && box_.width > 0 && box_.height > 0;
    const Rect box{origin.x, origin.y, box_.width, box_.height};
    // Worked out before the box is added to the context's clip, so the box is passed along
    // separately.
    const std::optional<GlyphPainter::Target> direct =
        GlyphPainter::targetOf(cr, clip, clipped ? std::optional(box) : std::nullopt);
    if (clipped) {
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_clip(cr);
    }
    for (int i = 0; i < lineCount_; ++i) {
        // Pango draws from the baseline, so the ascender is added to the line's top. With origin y
        // 100, ascender 15 and line height 20, the baselines are at 115 and 135.
        cairo_move_to(
            cr, origin.x + lineOffset(i), origin.y + metrics.ascender + i * metrics.lineHeight);
        const std::optional<LineGlyphs>& glyphs = lines_[size_t(i)].glyphs;
        // Pango draws the line when it has no glyphs of its own kept or when show() returns false.
        if (!glyphs || !glyphs->show(cr, direct ? &*direct : nullptr)) {
            pango_cairo_show_layout_line(cr, line(i));
        }
    }
    cairo_restore(cr);
}

// Covers each shown line's full box together with its ink, since slanted or tall glyphs can reach
// outside the line's width and height.
Rect TextLayout::inkBounds(Point origin) const
{
    if (lineCount_ == 0) {
        return {};
    }
    // A glyph's place is rounded to a whole pixel, and its coverage may reach a pixel past its
    // outline's extents.
    constexpr double kReach = 2;
    const FontMetrics& metrics = font_.metrics();
    // Starting from infinities lets the first line set all four edges; with no lines they would
    // remain, hence the early return.
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (int i = 0; i < lineCount_; ++i) {
        const Line& shown = lines_[size_t(i)];
        const double start = origin.x + lineOffset(i);
        const double lineTop = origin.y + i * metrics.lineHeight;
        const double baseline = lineTop + metrics.ascender;
        left = std::min({left, start, start + shown.ink.x});
        right = std::max({right, start + shown.width, start + shown.ink.maxX()});
        top = std::min({top, lineTop, baseline + shown.ink.y});
        bottom = std::max({bottom, lineTop + metrics.lineHeight, baseline + shown.ink.maxY()});
    }
    // The margin is added before the cut to the box below. Added afterwards, it would claim pixels
    // that the clip in draw() keeps untouched.
    left -= kReach, top -= kReach, right += kReach, bottom += kReach;
    if (mode_ == LineBreakMode::Clip && box_.width > 0 && box_.height > 0) {
        left = std::max(left, origin.x);
        top = std::max(top, origin.y);
        right = std::min(right, origin.x + box_.width);
        bottom = std::min(bottom, origin.y + box_.height);
    }
    // When the ink lies wholly outside the clip box the edges cross, and the size becomes zero
    // rather than negative.
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

// Through the thread's layout cache: labels measured before each draw, frame after frame, are
// laid out once.
Size TextLayout::measure(std::string_view text, const Font& font, double width)
{
    // The zero height leaves the number of lines unlimited, and a width of zero measures the text
    // unwrapped.
    const Size size =
        TextLayoutCache::forThisThread()
            .layout(text, font, {width, 0}, TextAlignment::Left, LineBreakMode::WordWrap)
            .size();
    // Rounded up so that a box of the measured size holds the text: a width of 50.2 becomes 51.
    return {std::ceil(size.width), std::ceil(size.height)};
}

// Through the cache too: a shrinking label tries the same sizes at every draw.
double TextLayout::fittingFontSize(
    std::string_view text, const Font& font, double width, double minimumSize)
{
    TextLayoutCache& cache = TextLayoutCache::forThisThread();
    // From size 17 with a minimum of 12 this tries 17 down to 13. The empty box and Clip mode give
    // the text's unwrapped width.
    for (double size = font.size(); size > minimumSize; size -= 1) {
        if (cache.layout(text, font.withSize(size), {}, TextAlignment::Left, LineBreakMode::Clip)
                .size()
                .width <= width) {
            return size;
        }
    }
    // The minimum is returned untried, so the text may still be too wide at it. A font already
    // smaller than the minimum keeps its own size: 10 with a minimum of 12 stays 10.
    return std::min(font.size(), minimumSize);
}
