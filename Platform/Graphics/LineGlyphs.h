#pragma once

#include "Graphics/GlyphPainter.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

typedef struct _PangoLayoutLine PangoLayoutLine;
typedef struct _cairo cairo_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

// The glyphs of one laid-out line, read out of Pango once and shown as Pango's Cairo renderer
// shows them: each run in its font, each glyph where the renderer places it from the current
// point, with the same arithmetic, so the pixels are the same. A label drawn frame after frame
// then costs Cairo's glyph drawing alone, not a walk of the renderer as well.
class LineGlyphs {
public:
    // Nothing for a line the renderer draws more into than its runs' glyphs: boxes for missing
    // glyphs, shapes, lines or colours from attributes, a baseline centred for vertical text.
    static std::optional<LineGlyphs> of(PangoLayoutLine* line);

    // At the current point, which stays where it is, in the context's source, each run straight
    // on the pixels of `direct` where it can be; for a target that keeps the text with its glyphs
    // (a document), draws nothing and says so.
    bool show(cairo_t* cr, const GlyphPainter::Target* direct) const;

private:
    struct FontRelease {
        void operator()(cairo_scaled_font_t* font) const;
    };
    // One run's glyphs: where the renderer puts the run from the current point, and where each
    // glyph lies from the run, in points.
    struct Glyph {
        unsigned long index;
        double x, y;
    };
    struct Run {
        std::unique_ptr<cairo_scaled_font_t, FontRelease> font;
        double x = 0, y = 0;
        std::vector<Glyph> glyphs;
    };
    std::vector<Run> runs_;
};
