/*
 * Reads a Pango line into runs of glyph indices and offsets, then draws them through GlyphPainter
 * or Cairo without going back to Pango. of() gives up on the whole line at the first run it cannot
 * reproduce, so a result stands for the complete line. Each run holds its own font reference, and
 * show() adds the current point to the stored offsets, so one result can be drawn at many places.
 */
#include "Graphics/LineGlyphs.h"

#include <pango/pangocairo.h>

void LineGlyphs::FontRelease::operator()(cairo_scaled_font_t* font) const
{
    cairo_scaled_font_destroy(font);
}

namespace {

// Attributes the renderer draws itself: colours, lines, shapes, a raised baseline. The others
// (font choice, fallback, spacing) have shaped the glyphs already.
bool drawnByRenderer(const PangoAttribute& attribute)
{
    switch (attribute.klass->type) {
    case PANGO_ATTR_FOREGROUND:
    case PANGO_ATTR_BACKGROUND:
    case PANGO_ATTR_FOREGROUND_ALPHA:
    case PANGO_ATTR_BACKGROUND_ALPHA:
    case PANGO_ATTR_UNDERLINE:
    case PANGO_ATTR_UNDERLINE_COLOR:
    case PANGO_ATTR_OVERLINE:
    case PANGO_ATTR_OVERLINE_COLOR:
    case PANGO_ATTR_STRIKETHROUGH:
    case PANGO_ATTR_STRIKETHROUGH_COLOR:
    case PANGO_ATTR_SHAPE:
    case PANGO_ATTR_RISE: return true;
    default: return false;
    }
}

// What makes the renderer draw a run otherwise than as its glyphs in its font.
bool drawnAsGlyphs(const PangoGlyphItem& run)
{
    const PangoItem& item = *run.item;
    if ((item.analysis.flags & PANGO_ANALYSIS_FLAG_CENTERED_BASELINE) != 0 ||
        !PANGO_IS_CAIRO_FONT(item.analysis.font)) {
        return false;
    }
    for (GSList* link = item.analysis.extra_attrs; link != nullptr; link = link->next) {
        if (drawnByRenderer(*static_cast<PangoAttribute*>(link->data))) {
            return false;
        }
    }
    for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
        const PangoGlyph glyph = run.glyphs->glyphs[i].glyph;
        if (glyph != PANGO_GLYPH_EMPTY && (glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The renderer's walk of a line: each run starts where the last one's logical width and the
// runs' own shifts took it, in whole Pango units, then converted.
std::optional<LineGlyphs> LineGlyphs::of(PangoLayoutLine* line)
{
    LineGlyphs shown;
    int runStart = 0;
    for (GSList* link = line->runs; link != nullptr; link = link->next) {
        const PangoGlyphItem& run = *static_cast<PangoGlyphItem*>(link->data);
        if (!drawnAsGlyphs(run)) {
            return std::nullopt;
        }
        cairo_scaled_font_t* font =
            pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run.item->analysis.font));
        if (font == nullptr || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
            return std::nullopt;
        }
        // The start offset counts before the run is placed, the end offset after it. From 0, with
        // both offsets 512 and a width of 10240 units, the run lies at 0.5 and the next starts at
        // 11264 / 1024 = 11.
        runStart += run.start_x_offset;
        Run& kept = shown.runs_.emplace_back();
        // Pango keeps ownership of the font it hands out, so a reference is taken here for
        // FontRelease to drop.
        kept.font.reset(cairo_scaled_font_reference(font));
        kept.x = double(runStart) / PANGO_SCALE;
        // Pango's run offset points up while Cairo's y grows downwards, hence the sign.
        kept.y = double(-run.y_offset) / PANGO_SCALE;
        int advance = 0;
        for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& glyph = run.glyphs->glyphs[i];
            // An empty glyph is not stored, yet its width below still moves the glyphs after it.
            if (glyph.glyph != PANGO_GLYPH_EMPTY) {
                kept.glyphs.push_back(
                    {glyph.glyph, double(advance + glyph.geometry.x_offset) / PANGO_SCALE,
                        double(glyph.geometry.y_offset) / PANGO_SCALE});
            }
            advance += glyph.geometry.width;
        }
        runStart += pango_glyph_string_get_width(run.glyphs) + run.end_x_offset;
    }
    return shown;
}

bool LineGlyphs::show(cairo_t* cr, const GlyphPainter::Target* direct) const
{
    // Tested before anything is drawn, so on false the caller can still draw the whole line
    // another way.
    if (cairo_surface_has_show_text_glyphs(cairo_get_target(cr))) {
        return false;
    }
    double x = 0, y = 0;
    // Without a current point Cairo reports 0, 0, and the line is drawn from there.
    cairo_get_current_point(cr, &x, &y);
    // Keeps its storage between calls, so repeated drawing seldom allocates.
    thread_local std::vector<cairo_glyph_t> placed;
    for (const Run& run : runs_) {
        const double runX = x + run.x;
        const double runY = y + run.y;
        placed.clear();
        for (const Glyph& glyph : run.glyphs) {
            placed.push_back({glyph.index, runX + glyph.x, glyph.y == 0 ? runY : runY + glyph.y});
        }
        // Decided run by run: one the painter refuses goes through Cairo, and the next is offered
        // to the painter again.
        if (direct != nullptr && GlyphPainter::paint(*direct, run.font.get(), placed))
            continue;
        // Keeps the run's font from staying set in the caller's context.
        cairo_save(cr);
        cairo_set_scaled_font(cr, run.font.get());
        cairo_show_glyphs(cr, placed.data(), int(placed.size()));
        cairo_restore(cr);
    }
    cairo_move_to(cr, x, y);
    return true;
}
