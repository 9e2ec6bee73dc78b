#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"
#include "Graphics/ThinLineRaster.h"

#include "support/PixelProbe.h"
#include "support/SmoothedLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr Color kLine{0.1f, 0.4f, 0.9f, 1};
constexpr int kSide = 40;

PixelTarget wholeOf(const Surface& surface)
{
    cairo_surface_flush(surface.cairoSurface());
    PixelTarget target;
    target.data = cairo_image_surface_get_data(surface.cairoSurface());
    target.stride = cairo_image_surface_get_stride(surface.cairoSurface());
    target.clipRight = surface.width();
    target.clipBottom = surface.height();
    return target;
}

constexpr double kDash[] = {3, 2};

// The reference: Cairo's own stroker, reached without our context.
void strokeByCairo(
    Surface& surface, const std::vector<Point>& points, double width = 1, bool dashed = false)
{
    cairo_t* cr = cairo_create(surface.cairoSurface());
    cairo_set_line_width(cr, width);
    cairo_set_dash(cr, kDash, dashed ? 2 : 0, 0);
    cairo_set_source_rgba(cr, kLine.red, kLine.green, kLine.blue, kLine.alpha);
    for (const Point& p : points)
        cairo_line_to(cr, p.x, p.y);
    cairo_stroke(cr);
    cairo_destroy(cr);
}

void strokeByRaster(
    Surface& surface, const std::vector<Point>& points, const PixelTarget& target, double width = 1)
{
    ThinLineRaster raster;
    ASSERT_TRUE(raster.addPolyline(points, width));
    raster.composite(target, kLine);
    cairo_surface_mark_dirty(surface.cairoSurface());
}

int channelDifference(Surface::Pixel a, Surface::Pixel b)
{
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green),
        std::abs(a.blue - b.blue), std::abs(a.alpha - b.alpha)});
}

struct LineCase {
    const char* name;
    std::vector<Point> points;
};

// How far two pictures of one line on white differ: the largest difference of a channel, and
// the ink of the second as a share of the first's.
struct LineDifference {
    int worst = 0;
    double inkShare = 1;
};

LineDifference compareInk(const Surface& expected, const Surface& actual)
{
    LineDifference difference;
    long inkExpected = 0, inkActual = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            difference.worst = std::max(
                difference.worst, channelDifference(expected.pixel(x, y), actual.pixel(x, y)));
            inkExpected += 255 - expected.pixel(x, y).red;
            inkActual += 255 - actual.pixel(x, y).red;
        }
    }
    difference.inkShare = double(inkActual) / double(inkExpected);
    return difference;
}

// The shapes are Cairo's; the pixels differ only by rounding and Cairo's sampling of the area.
TEST(ThinLineRaster, MatchesCairosStrokeOnEachSlope)
{
    const LineCase cases[] = {
        {"flat on a pixel row", {{3, 10.5}, {37, 10.5}}},
        {"flat between rows", {{3, 10}, {37, 10}}},
        {"gentle", {{3, 5.3}, {37, 16.8}}},
        {"45 degrees", {{4, 4}, {36, 36}}},
        {"steep", {{12.2, 2}, {19.7, 38}}},
        {"vertical", {{20.5, 3}, {20.5, 37}}},
        {"sub-pixel ends", {{3.3, 20.7}, {36.6, 24.2}}},
        {"gently turning polyline",
            {{2, 30}, {7, 28.5}, {12, 26}, {17, 22}, {22, 20.5}, {27, 20}, {32, 21}, {38, 23.2}}},
        {"zigzag with mitred corners",
            {{2, 30}, {7, 24.5}, {12, 26}, {17, 5}, {22, 13}, {24, 33}, {32, 31}, {38, 30}}},
        // Spikes as an oscillator pinned at its extremes draws: corners past the mitre limit.
        {"spikes with bevelled corners",
            {{2, 36}, {5, 3}, {8, 36.5}, {11, 3.2}, {14.5, 35}, {17, 20}, {20, 2}, {22, 37}}},
        {"bevel turning the other way", {{4, 3}, {9, 36}, {14, 2.5}, {36, 20}}},
        {"nearly flat across a row boundary", {{3, 9.8}, {37, 10.3}}},
        {"nearly upright", {{20.2, 3}, {20.65, 37}}},
        {"pieces shorter than a pixel",
            {{5, 20}, {5.4, 20.3}, {5.7, 20.5}, {6.1, 20.6}, {6.3, 20.9}, {6.9, 21}, {30, 23}}},
        {"running left", {{37, 8.4}, {20, 30.2}, {3, 12.7}}},
    };
    for (const double width : {1.0, 1.2, 2.0}) {
        for (const LineCase& line : cases) {
            Surface expected(kSide, kSide);
            Surface actual(kSide, kSide);
            paintOpaque(expected, 1, 1, 1);
            paintOpaque(actual, 1, 1, 1);
            strokeByCairo(expected, line.points, width);
            strokeByRaster(actual, line.points, wholeOf(actual), width);
            SavePictureOnFailure saver(actual);
            const LineDifference difference = compareInk(expected, actual);
            EXPECT_LE(difference.worst, 16) << line.name << " at " << width;
            EXPECT_NEAR(difference.inkShare, 1, 0.03) << line.name << " at " << width;
        }
    }
}

// The same line drawn through our context, as the time-share charts draw it.
void strokeSmoothedLine(Surface& surface, const std::vector<Point>& points, double width)
{
    CairoContext context(surface);
    context.setStrokeColor(kLine);
    context.setLineWidth(width);
    context.moveTo(points[0]);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Point& p = points[i];
        const Point& next = points[i + 1];
        context.addQuadCurveTo(p, {(p.x + next.x) / 2, (p.y + next.y) / 2});
    }
    context.addLineTo(points.back());
    context.strokePath();
    context.flush();
}

const std::vector<Point> kSmoothedZigzag{{2, 20}, {5, 33}, {8, 6}, {11, 30}, {14, 12}, {17, 21},
    {20, 3}, {23, 36}, {26, 18}, {29, 19}, {32, 10.5}, {35, 27}, {38, 24}};
const std::vector<Point> kSmoothedDrift{{2, 20}, {6, 19.2}, {10, 18.5}, {14, 21}, {18, 22.4},
    {22, 21.9}, {26, 17}, {30, 15.6}, {34, 16.2}, {38, 14}};

// A smoothed chart line through the context goes to the raster as Cairo flattens it, and comes
// out as Cairo's stroke of the curves: Cairo rounds the outside of a curve's sharp turns where
// the raster mitres the flattened pieces, so a pixel at a sharp peak differs by up to a tenth,
// the ink of the whole by under a hundredth.
TEST(ThinLineRaster, ContextStrokesCurvesFlattenedAsCairoStrokesThem)
{
    for (const double width : {1.0, 1.2, 2.0}) {
        for (const std::vector<Point>* through : {&kSmoothedZigzag, &kSmoothedDrift}) {
            Surface byCairo(kSide, kSide);
            Surface flattened(kSide, kSide);
            Surface actual(kSide, kSide);
            for (Surface* surface : {&byCairo, &flattened, &actual})
                paintOpaque(*surface, 1, 1, 1);
            cairo_t* cr = cairo_create(byCairo.cairoSurface());
            cairo_set_line_width(cr, width);
            cairo_set_source_rgba(cr, kLine.red, kLine.green, kLine.blue, kLine.alpha);
            addSmoothedLine(cr, *through);
            std::vector<Point> flat;
            cairo_path_t* path = cairo_copy_path_flat(cr);
            for (int i = 0; i < path->num_data; i += path->data[i].header.length)
                flat.push_back({path->data[i + 1].point.x, path->data[i + 1].point.y});
            cairo_path_destroy(path);
            cairo_stroke(cr);
            cairo_destroy(cr);
            strokeByRaster(flattened, flat, wholeOf(flattened), width);

            strokeSmoothedLine(actual, *through, width);
            SavePictureOnFailure saver(actual);
            const char* name = through == &kSmoothedZigzag ? "zigzag" : "drift";
            EXPECT_EQ(differentPixels(flattened, actual), 0) << name << " at " << width;
            const LineDifference difference = compareInk(byCairo, actual);
            EXPECT_LE(difference.worst, 28) << name << " at " << width;
            EXPECT_NEAR(difference.inkShare, 1, 0.01) << name << " at " << width;
        }
    }
}

// Lines running off every side of a clip inside the surface ink nothing outside it (the
// pixels around are watched), and reach its edge pixels.
TEST(ThinLineRaster, DrawsOnlyInsideTheClip)
{
    Surface surface(kSide, kSide);
    PixelTarget target = wholeOf(surface);
    target.clipLeft = 5;
    target.clipTop = 6;
    target.clipRight = 30;
    target.clipBottom = 33;
    strokeByRaster(surface, {{-50, 20.5}, {90, 20.5}}, target);
    strokeByRaster(surface, {{17.5, -40}, {17.5, 80}}, target);
    strokeByRaster(surface, {{-10, -12}, {60, 58}}, target);
    strokeByRaster(surface, {{1e6, -1e6}, {-1e6, 1e6}}, target);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool inside = x >= 5 && x < 30 && y >= 6 && y < 33;
            if (!inside) {
                EXPECT_EQ(surface.pixel(x, y).alpha, 0) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(isInk(surface.pixel(5, 20)));
    EXPECT_TRUE(isInk(surface.pixel(29, 20)));
    EXPECT_TRUE(isInk(surface.pixel(17, 6)));
    EXPECT_TRUE(isInk(surface.pixel(17, 32)));
}

// Lines running out through each side of a clip, steep and flat, mitred and bevelled, put the
// same pixels inside it as they do unclipped.
TEST(ThinLineRaster, ClippedLinesKeepEveryPixelInsideTheClip)
{
    const LineCase cases[] = {
        {"steep through top and bottom", {{8.3, -6}, {14, 20}, {21.6, 47}}},
        {"flat through both sides", {{-9, 17.4}, {20, 19.9}, {52, 18.2}}},
        {"spikes through the top", {{3, 30}, {6, -4}, {9, 31}, {12, -8.5}, {15.5, 30}}},
        {"upright through the bottom", {{19.5, 12}, {19.5, 60}}},
        {"corner on the clip's edge", {{2, 30}, {12, 6}, {24, 28}, {38, 33}}},
    };
    for (const LineCase& line : cases) {
        Surface whole(kSide, kSide);
        Surface clipped(kSide, kSide);
        paintOpaque(whole, 1, 1, 1);
        paintOpaque(clipped, 1, 1, 1);
        strokeByRaster(whole, line.points, wholeOf(whole));
        PixelTarget target = wholeOf(clipped);
        target.clipLeft = 5;
        target.clipTop = 6;
        target.clipRight = 31;
        target.clipBottom = 33;
        strokeByRaster(clipped, line.points, target);
        SavePictureOnFailure saver(clipped);
        int wrong = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const bool inside = x >= 5 && x < 31 && y >= 6 && y < 33;
                const Surface::Pixel want =
                    inside ? whole.pixel(x, y) : Surface::Pixel{255, 255, 255, 255};
                wrong += want == clipped.pixel(x, y) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << line.name;
    }
}

// Lines put on the pixels together, over the same columns and one of them running right to left,
// come out as each put on alone, where they share no pixel; where they cross, the shared pixels
// are inked once, not composited twice.
TEST(ThinLineRaster, LinesPutOnTogetherMatchEachAloneAndInkCrossingsOnce)
{
    const std::vector<Point> upper{{2, 6}, {14, 9.5}, {25, 4}, {38, 8.2}};
    const std::vector<Point> lowerBackwards{{38, 30}, {27, 22.4}, {13, 27}, {2, 21}};
    const std::vector<Point> crossing{{2, 2}, {38, 12}};

    Surface alone(kSide, kSide);
    strokeByRaster(alone, upper, wholeOf(alone));
    strokeByRaster(alone, lowerBackwards, wholeOf(alone));
    Surface together(kSide, kSide);
    ThinLineRaster raster;
    ASSERT_TRUE(raster.addPolyline(upper, 1));
    ASSERT_TRUE(raster.addPolyline(lowerBackwards, 1));
    raster.composite(wholeOf(together), kLine);
    cairo_surface_mark_dirty(together.cairoSurface());
    EXPECT_EQ(differentPixels(alone, together), 0);

    // Half-transparent ink shows a pixel composited twice: it would come out darker than one
    // inked once at full cover.
    constexpr Color kHalf{kLine.red, kLine.green, kLine.blue, 0.5f};
    Surface crossed(kSide, kSide);
    ASSERT_TRUE(raster.addPolyline(upper, 1));
    ASSERT_TRUE(raster.addPolyline(crossing, 1));
    raster.composite(wholeOf(crossed), kHalf);
    cairo_surface_mark_dirty(crossed.cairoSurface());
    SavePictureOnFailure saver(crossed);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            EXPECT_LE(crossed.pixel(x, y).alpha, 128) << x << "," << y;
    }
}

// Lines put on again as they were (a chart drawn anew) blend the coverage kept from the first
// time; lines that differ in a point or the box they fall in are worked out afresh. Either way
// the pixels are those a fresh raster leaves, over whatever lies beneath.
TEST(ThinLineRaster, LinesPutOnAgainLeaveThePixelsOfAFreshRaster)
{
    const std::vector<Point> line{{2, 30}, {7, 24.5}, {12, 26}, {17, 5}, {22, 13}, {38, 23.2}};
    std::vector<Point> moved = line;
    moved[3].y += 0.25;
    struct Case {
        const char* name;
        const std::vector<Point>* points;
        int clipRight;
    };
    const Case cases[] = {
        {"the same again", &line, kSide},
        {"a point moved", &moved, kSide},
        {"a narrower clip", &line, 20},
        {"the same as the first once more", &line, kSide},
    };
    ThinLineRaster kept;
    Surface first(kSide, kSide);
    ASSERT_TRUE(kept.addPolyline(line, 1));
    kept.composite(wholeOf(first), kLine);
    double shade = 0.2;
    for (const Case& c : cases) {
        shade += 0.2;
        Surface again(kSide, kSide);
        Surface fresh(kSide, kSide);
        paintOpaque(again, shade, 1 - shade, 0.5);
        paintOpaque(fresh, shade, 1 - shade, 0.5);
        PixelTarget target = wholeOf(again);
        target.clipRight = c.clipRight;
        ASSERT_TRUE(kept.addPolyline(*c.points, 1));
        kept.composite(target, kLine);
        cairo_surface_mark_dirty(again.cairoSurface());
        PixelTarget freshTarget = wholeOf(fresh);
        freshTarget.clipRight = c.clipRight;
        strokeByRaster(fresh, *c.points, freshTarget);
        SavePictureOnFailure saver(again);
        EXPECT_EQ(differentPixels(again, fresh), 0) << c.name;
    }
}

// A point that is not a finite number leaves the whole line to Cairo.
TEST(ThinLineRaster, RefusesLinesThroughPointsThatAreNotFinite)
{
    ThinLineRaster raster;
    const Point notANumber[] = {{5, 5}, {30, std::nan("")}, {35, 30}};
    const Point infinite[] = {{5, 5}, {HUGE_VAL, 10}};
    EXPECT_FALSE(raster.addPolyline(notANumber, 1));
    EXPECT_FALSE(raster.addPolyline(infinite, 1));
}

// A smoothed line turning back on itself within a pixel's run (a price swinging between two
// ticks on a narrow scale) folds its flattened pieces too far for one outline: it is Cairo's.
TEST(ThinLineRaster, ContextLeavesHairpinCurvesToCairo)
{
    const std::vector<Point> hairpins{{2, 4}, {3, 36}, {4, 4}, {5, 36}, {6, 4}, {7, 20}};
    Surface byCairo(kSide, kSide);
    cairo_t* cr = cairo_create(byCairo.cairoSurface());
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, kLine.red, kLine.green, kLine.blue, kLine.alpha);
    addSmoothedLine(cr, hairpins);
    cairo_stroke(cr);
    cairo_destroy(cr);

    Surface actual(kSide, kSide);
    strokeSmoothedLine(actual, hairpins, 1.2);
    SavePictureOnFailure saver(actual);
    EXPECT_EQ(differentPixels(byCairo, actual), 0);
}

// Through the context (shifted, its clip the whole surface): a line running on to the right and
// crossing the surface's edges, mitred or bevelled, up to two pixels wide, is the raster's,
// pixel for pixel; one turning back, a dashed line and a wider one are Cairo's.
TEST(ThinLineRaster, ContextStrokesThinLinesThroughTheRasterWhereItMatchesCairo)
{
    struct Case {
        const char* name;
        std::vector<Point> points;
        double width;
        bool dashed;
        bool byRaster;
    };
    const std::vector<Point> gentle{{-20, 3}, {10, 8.5}, {30, 12}, {60, 20}};
    const Case cases[] = {
        {"gentle, off the edges", gentle, 1, false, true},
        {"mitred corner", {{2, 30}, {12, 5}, {22, 30}}, 1, false, true},
        {"turning back", {{5, 5}, {30, 20}, {8, 30}}, 1, false, false},
        {"too sharp for a mitre", {{10, 35}, {11, 2}, {12, 35}}, 1, false, true},
        {"dashed", gentle, 1, true, false},
        {"one and a fifth wide", gentle, 1.2, false, true},
        {"three wide", gentle, 3, false, false},
    };
    for (const Case& line : cases) {
        std::vector<Point> shifted;
        for (const Point& p : line.points)
            shifted.push_back({p.x + 2, p.y + 3});
        Surface expected(kSide, kSide);
        if (line.byRaster)
            strokeByRaster(expected, shifted, wholeOf(expected), line.width);
        else
            strokeByCairo(expected, shifted, line.width, line.dashed);

        Surface actual(kSide, kSide);
        CairoContext context(actual);
        context.translate(2, 3);
        context.setStrokeColor(kLine);
        context.setLineWidth(line.width);
        if (line.dashed)
            context.setLineDash(0, kDash);
        context.moveTo(line.points[0]);
        for (size_t i = 1; i < line.points.size(); ++i)
            context.addLineTo(line.points[i]);
        context.strokePath();
        context.flush();
        SavePictureOnFailure saver(actual);
        EXPECT_EQ(differentPixels(expected, actual), 0) << line.name;
    }
}

}  // namespace
