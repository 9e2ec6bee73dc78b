/*
 * Checks that a stroke replayed from KeptStrokes leaves the pixels that cairo_stroke would leave.
 * The tests paint a striped backdrop, stroke shapes through a KeptStrokes object, and check the
 * result against plain Cairo's pixels, against the returned Drawn value that says which way was
 * taken, or both. The object carries state from call to call, so order counts: one stroke fills
 * it, and a later one is replayed if the stroke and the pixels beneath it match. The last test
 * goes through CairoContext instead and sees pixels alone.
 */
#include "Graphics/CairoContext.h"
#include "Graphics/KeptStrokes.h"
#include "Graphics/Surface.h"

#include "support/PixelProbe.h"
#include "support/SmoothedLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The points of the shapes below all lie inside these 80 by 60 pixels, and the corner around (75,
// 55) stays far from the first shape, which one case relies on.
constexpr int kWidth = 80;
constexpr int kHeight = 60;
constexpr Color kLine{0.1f, 0.4f, 0.9f, 1};

// Cairo takes a line_to without a current point as a move_to, so the first point starts the path.
void addPolyline(cairo_t* cr, const std::vector<Point>& points)
{
    for (const Point& p : points)
        cairo_line_to(cr, p.x, p.y);
}

// Stripes of colour, some translucent, that differ from pixel to pixel along both axes: a
// stroke blends over each pixel differently.
void paintBackdrop(Surface& surface)
{
    paintOpaque(surface, 0.95, 0.9, 0.8);
    cairo_t* cr = cairo_create(surface.cairoSurface());
    // SOURCE replaces pixels instead of blending, so stripes with alpha below 1 leave translucent
    // pixels on the opaque ground.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (int x = 0; x < kWidth; x += 3) {
        // At x = 3 this gives red 0.3, green 0.15 and alpha 0.6; the next stripe, x = 6, is
        // opaque. One-pixel rectangles on whole coordinates leave no smoothed edges.
        cairo_set_source_rgba(cr, 0.1 * (x % 7), 0.05 * (x % 11), 0.3, x % 2 == 0 ? 1 : 0.6);
        cairo_rectangle(cr, x, 0, 1, kHeight);
        cairo_fill(cr);
    }
    for (int y = 0; y < kHeight; y += 4) {
        cairo_set_source_rgba(cr, 0.2, 0.1 * (y % 9), 0.05 * (y % 13), 0.8);
        cairo_rectangle(cr, 0, y, kWidth, 1);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
}

// One stroke with all that its pixels depend on, apart from the backdrop. The right clip bound is
// exclusive: 0 and 18 leave columns 0 to 17.
struct Stroke {
    std::function<void(cairo_t*)> path;
    double width = 1.2;
    Color color = kLine;
    // The clip, in pixels.
    int clipLeft = 0, clipRight = kWidth;
};

void setUp(cairo_t* cr, const Stroke& stroke)
{
    cairo_rectangle(cr, stroke.clipLeft, 0, stroke.clipRight - stroke.clipLeft, kHeight);
    cairo_clip(cr);
    cairo_set_line_width(cr, stroke.width);
    cairo_set_source_rgba(
        cr, stroke.color.red, stroke.color.green, stroke.color.blue, stroke.color.alpha);
    // The path has to come last: cairo_clip uses up the current path, so a shape added earlier
    // would become part of the clip and be gone before the stroke.
    stroke.path(cr);
}

void strokeByCairo(Surface& surface, const Stroke& stroke)
{
    cairo_t* cr = cairo_create(surface.cairoSurface());
    setUp(cr, stroke);
    cairo_stroke(cr);
    cairo_destroy(cr);
}

// Hands the stroke over in two forms: as state on the Cairo context, with clip, width, colour and
// path still set so that Cairo can stroke it, and as flattened steps plus raw pixels for matching
// and replaying.
KeptStrokes::Drawn strokeKept(KeptStrokes& kept, Surface& surface, const Stroke& stroke)
{
    cairo_t* cr = cairo_create(surface.cairoSurface());
    setUp(cr, stroke);
    std::vector<PathSteps::DeviceStep> flattened;
    // No transform is set on this context, so the user-space points of the copy can serve as
    // device pixels.
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const auto type = flat->data[i].header.type;
        const Point point{flat->data[i + 1].point.x, flat->data[i + 1].point.y};
        flattened.push_back({type == CAIRO_PATH_MOVE_TO ? PathSteps::Kind::Move
                : type == CAIRO_PATH_LINE_TO            ? PathSteps::Kind::Line
                                                        : PathSteps::Kind::Close,
            point});
    }
    cairo_path_destroy(flat);
    cairo_surface_t* target = surface.cairoSurface();
    // Cairo requires a flush before an image surface's memory is touched directly; without it,
    // drawing still pending could be missing from the bytes.
    cairo_surface_flush(target);
    KeptStrokes::Place place;
    place.pixels.data = cairo_image_surface_get_data(target);
    place.pixels.stride = cairo_image_surface_get_stride(target);
    // These bounds repeat the clip rectangle from setUp. If the two differed, a replay could cover
    // other columns than Cairo's own stroke.
    place.pixels.clipLeft = stroke.clipLeft;
    place.pixels.clipRight = stroke.clipRight;
    place.pixels.clipBottom = kHeight;
    const KeptStrokes::Drawn drawn = kept.stroke(cr, place, flattened);
    cairo_destroy(cr);
    return drawn;
}

// Curves whose flattened pieces fold at a sharp tip, where the thin-line raster gives way to
// Cairo: tips of several sharpness, up and down, running either way, near pixel edges, a zigzag
// of many, and a plain line or two.
const std::vector<std::pair<const char*, std::function<void(cairo_t*)>>> kShapes{
    {"V tip down",
        [](cairo_t* cr) {
            addSmoothedLine(cr,
                {{4, 20}, {10.3, 21.2}, {16.6, 22}, {17.9, 40.5}, {19.2, 22.4}, {25.5, 21},
                    {40, 20.2}});
        }},
    {"V tip up, running left",
        [](cairo_t* cr) {
            addSmoothedLine(cr,
                {{70, 40}, {60.5, 39.1}, {52.25, 38}, {51, 8.5}, {49.75, 37.5}, {40, 39},
                    {20, 41}});
        }},
    {"tips on pixel edges",
        [](cairo_t* cr) {
            // The tips at (13, 10) and (21, 50) have whole coordinates, which in Cairo are the
            // borders between pixels, not their centres.
            addSmoothedLine(cr,
                {{5, 30}, {10, 30}, {12, 30}, {13, 10}, {14, 30}, {20, 30}, {21, 50}, {22, 30},
                    {40, 30}});
        }},
    {"zigzag of hairpins",
        [](cairo_t* cr) {
            addSmoothedLine(cr,
                {{3, 8}, {4, 52}, {5, 8}, {6, 52}, {7, 9}, {8.5, 50.3}, {9.5, 10.7}, {11, 49},
                    {30, 30}});
        }},
    {"gentle drift",
        [](cairo_t* cr) {
            addSmoothedLine(
                cr, {{2, 20}, {12, 19.2}, {22, 18.5}, {32, 21}, {42, 22.4}, {52, 21.9}, {62, 17}});
        }},
    {"polyline with a short piece at a sharp corner",
        [](cairo_t* cr) {
            // The two pieces around (30.2, 12.1) are about 0.28 pixels long, shorter than even the
            // thinnest tested width of 0.5.
            addPolyline(cr, {{2, 40}, {30, 12.3}, {30.2, 12.1}, {30.4, 12.3}, {60, 41}});
        }},
};

// Drawn again over the same pixels, each shape at each width leaves Cairo's pixels, from what
// was kept the first time.
TEST(KeptStrokes, StrokeDrawnAgainOverTheSamePixelsLeavesCairosPixels)
{
    for (const double width : {0.5, 1.0, 1.2, 1.5, 2.0}) {
        for (const auto& [name, path] : kShapes) {
            const Stroke stroke{path, width};
            Surface byCairo(kWidth, kHeight);
            paintBackdrop(byCairo);
            strokeByCairo(byCairo, stroke);

            // A new object for each shape and width, so the first stroke has nothing to match and
            // the second can match only that one.
            KeptStrokes kept;
            Surface first(kWidth, kHeight);
            paintBackdrop(first);
            EXPECT_EQ(strokeKept(kept, first, stroke), KeptStrokes::Drawn::ByCairo);
            // A different surface with equal contents: the match must rest on pixel values, not on
            // the address of the memory.
            Surface again(kWidth, kHeight);
            paintBackdrop(again);
            EXPECT_EQ(strokeKept(kept, again, stroke), KeptStrokes::Drawn::FromKept)
                << name << " at " << width;
            SavePictureOnFailure saver(again);
            EXPECT_EQ(differentPixels(byCairo, first), 0) << name << " at " << width;
            EXPECT_EQ(differentPixels(byCairo, again), 0) << name << " at " << width;
        }
    }
}

// A stroke that differs in anything Cairo's pixels depend on, or goes over pixels that differ
// where it may reach, is Cairo's again; pixels changed out of its reach do not matter. Either
// way the pixels are Cairo's.
TEST(KeptStrokes, StrokeDrawnAgainDifferentlyOrOverOtherPixelsIsCairos)
{
    // The pixel positions in the cases below are chosen for the first entry of kShapes, so putting
    // another shape in front would change what they test.
    const std::function<void(cairo_t*)>& tip = kShapes.front().second;
    const Stroke first{tip};
    // Cairo holds coordinates in steps of 1/256 pixel, so this is the smallest move that can alter
    // its path.
    const auto movedTip = [](cairo_t* cr) {
        addSmoothedLine(cr,
            {{4, 20}, {10.3, 21.2}, {16.6, 22}, {17.9, 40.5 + 1.0 / 256}, {19.2, 22.4}, {25.5, 21},
                {40, 20.2}});
    };
    const auto changePixel = [](int x, int y) {
        return [x, y](Surface& surface) {
            cairo_t* cr = cairo_create(surface.cairoSurface());
            cairo_set_source_rgb(cr, 0, 1, 0);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
            cairo_destroy(cr);
        };
    };
    struct Case {
        const char* name;
        Stroke stroke;
        std::function<void(Surface&)> backdropChange;
        KeptStrokes::Drawn drawn;
    };
    // The pixel at (10, 14) lies some six rows above the curve, yet a change there counts: the
    // compared area is wider than the ink. The one at (75, 55) is far past the shape's last point
    // at x = 40. The translucent case alters alpha alone, and the clip ending at 18 cuts through
    // the tip.
    const Case cases[] = {
        {"as before", first, [](Surface&) {}, KeptStrokes::Drawn::FromKept},
        {"a pixel changed under the tip", first, changePixel(17, 38), KeptStrokes::Drawn::ByCairo},
        {"a pixel changed within reach", first, changePixel(10, 14), KeptStrokes::Drawn::ByCairo},
        {"a pixel changed far off", first, changePixel(75, 55), KeptStrokes::Drawn::FromKept},
        {"another colour", {tip, 1.2, {0.9f, 0.2f, 0.1f, 1}}, [](Surface&) {},
            KeptStrokes::Drawn::ByCairo},
        {"translucent", {tip, 1.2, {0.1f, 0.4f, 0.9f, 0.5f}}, [](Surface&) {},
            KeptStrokes::Drawn::ByCairo},
        {"another width", {tip, 1.25}, [](Surface&) {}, KeptStrokes::Drawn::ByCairo},
        {"the tip moved by a fixed-point step", {movedTip}, [](Surface&) {},
            KeptStrokes::Drawn::ByCairo},
        {"a narrower clip", {tip, 1.2, kLine, 0, 18}, [](Surface&) {}, KeptStrokes::Drawn::ByCairo},
    };
    for (const Case& c : cases) {
        KeptStrokes kept;
        Surface before(kWidth, kHeight);
        paintBackdrop(before);
        // Fills the object with the unaltered stroke over the plain backdrop; changes come in
        // afterwards.
        strokeKept(kept, before, first);

        Surface byCairo(kWidth, kHeight);
        Surface again(kWidth, kHeight);
        // Both surfaces get the same change, so the pixel comparison below holds whichever way the
        // stroke is drawn.
        for (Surface* surface : {&byCairo, &again}) {
            paintBackdrop(*surface);
            c.backdropChange(*surface);
        }
        strokeByCairo(byCairo, c.stroke);
        EXPECT_EQ(strokeKept(kept, again, c.stroke), c.drawn) << c.name;
        SavePictureOnFailure saver(again);
        EXPECT_EQ(differentPixels(byCairo, again), 0) << c.name;
    }
}

// Strokes kept together are each found again, whichever was drawn last; the least recently
// drawn gives way to a new one.
TEST(KeptStrokes, KeepsTheLastFewStrokes)
{
    KeptStrokes kept;
    std::vector<Stroke> strokes;
    for (const auto& shape : kShapes)
        strokes.push_back({shape.second});
    Surface surface(kWidth, kHeight);
    for (const Stroke& stroke : strokes) {
        // All strokes share one surface, so the backdrop is restored before each; otherwise the
        // previous stroke would count as changed pixels.
        paintBackdrop(surface);
        strokeKept(kept, surface, stroke);
    }
    // The last four are kept: drawn again newest first, each is found.
    for (size_t i = strokes.size(); i-- > strokes.size() - 4;) {
        // With six shapes, i runs through 5, 4, 3 and 2.
        paintBackdrop(surface);
        EXPECT_EQ(strokeKept(kept, surface, strokes[i]), KeptStrokes::Drawn::FromKept) << i;
    }
    paintBackdrop(surface);
    // The first shape must have been pushed out by the later ones, which bounds the number kept
    // below six.
    EXPECT_EQ(strokeKept(kept, surface, strokes[0]), KeptStrokes::Drawn::ByCairo);
}

// Through the context: a smoothed line folding too sharply for the thin-line raster, drawn
// twice over a fresh backdrop (a chart drawn anew), is Cairo's stroke both times.
TEST(KeptStrokes, ContextStrokesAFoldingCurveAgainAsCairoDoes)
{
    const std::vector<Point> hairpins{{2, 4}, {3, 56}, {4, 4}, {5, 56}, {6, 4}, {7, 20}, {70, 30}};
    const Stroke stroke{[&hairpins](cairo_t* cr) { addSmoothedLine(cr, hairpins); }};
    Surface byCairo(kWidth, kHeight);
    paintBackdrop(byCairo);
    strokeByCairo(byCairo, stroke);

    Surface surface(kWidth, kHeight);
    // One context serves both passes, so whatever it keeps from the first is there for the second.
    CairoContext context(surface);
    for (int time = 0; time < 2; ++time) {
        paintBackdrop(surface);
        context.setStrokeColor(kLine);
        context.setLineWidth(stroke.width);
        context.moveTo(hairpins[0]);
        // Each point is the control of a curve ending halfway to the next: the first ends at (2.5,
        // 30), and the second bends around (3, 56) to (3.5, 30). The closing line then runs from
        // (38.5, 25) to (70, 30). This must trace the same path as addSmoothedLine, or the
        // reference would not match.
        for (size_t i = 0; i + 1 < hairpins.size(); ++i) {
            const Point& p = hairpins[i];
            const Point& next = hairpins[i + 1];
            context.addQuadCurveTo(p, {(p.x + next.x) / 2, (p.y + next.y) / 2});
        }
        context.addLineTo(hairpins.back());
        context.strokePath();
        // The surface is read, and then repainted without the context, so the context's drawing
        // must be finished here.
        context.flush();
        SavePictureOnFailure saver(surface);
        EXPECT_EQ(differentPixels(byCairo, surface), 0) << "time " << time;
    }
}

}  // namespace
