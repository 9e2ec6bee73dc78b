/*
 * Checks that PathSteps reads a path out just as Cairo would store it. Each list of steps is fed
 * both to PathSteps and to a real Cairo context, and the two results are compared step by step,
 * together with a flag telling whether a line runs at a slant. Hand-written cases cover single
 * rules, and random paths mix them. A final test covers points too large for Cairo's number
 * format.
 */
#include "Graphics/PathSteps.h"

#include "Graphics/Surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Kind = PathSteps::Kind;

// A path in device pixels, where rectangles have already become moves, lines and closings, so no
// Rect kind appears in Cairo's result.
struct Built {
    std::vector<PathSteps::DeviceStep> steps;
    bool slanted = false;
};

// The same steps built by Cairo, read back by its copy of the path in device pixels, and the
// slant as a context measures it while building: from Cairo's current point before each line.
Built byCairo(const std::vector<PathSteps::Step>& steps, Point translation, Point offset)
{
    // Nothing is painted, so the surface can be tiny; points outside it are still stored in the
    // path.
    Surface surface(8, 8);
    cairo_surface_set_device_offset(surface.cairoSurface(), offset.x, offset.y);
    cairo_t* cr = cairo_create(surface.cairoSurface());
    cairo_translate(cr, translation.x, translation.y);
    Built built;
    for (const PathSteps::Step& step : steps) {
        // Without a current point Cairo turns a line into a move, which has no slant to measure.
        if (step.kind == Kind::Line && cairo_has_current_point(cr)) {
            double x = 0, y = 0;
            cairo_get_current_point(cr, &x, &y);
            constexpr double kStep = 1.0 / 256;
            // A line is slanted when it moves at least 1/256 pixel along both axes. From (1, 2) to
            // (5, 7.25) counts; in the sub-pixel case, y goes from a stored 5.0 to 5.0021, less
            // than 1/256, so that line does not.
            built.slanted = built.slanted ||
                (std::fabs(x - step.point.x) >= kStep && std::fabs(y - step.point.y) >= kStep);
        }
        switch (step.kind) {
        case Kind::Move: cairo_move_to(cr, step.point.x, step.point.y); break;
        case Kind::Line: cairo_line_to(cr, step.point.x, step.point.y); break;
        case Kind::Rect:
            cairo_rectangle(cr, step.point.x, step.point.y, step.size.width, step.size.height);
            break;
        case Kind::Close: cairo_close_path(cr); break;
        }
    }
    cairo_path_t* path = cairo_copy_path(cr);
    // Cairo's copy comes back in user space, with translation and device offset taken out, so both
    // are added again to get device pixels.
    const Point shift{translation.x + offset.x, translation.y + offset.y};
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const auto type = path->data[i].header.type;
        // A closing consists of a header without a point, so it must be handled before the next
        // element is read as one.
        if (type == CAIRO_PATH_CLOSE_PATH) {
            built.steps.push_back({Kind::Close, {}});
            continue;
        }
        const Point point{path->data[i + 1].point.x + shift.x, path->data[i + 1].point.y + shift.y};
        built.steps.push_back({type == CAIRO_PATH_MOVE_TO ? Kind::Move : Kind::Line, point});
    }
    cairo_path_destroy(path);
    cairo_destroy(cr);
    return built;
}

// An ASSERT here leaves this helper alone, so the calling test goes on with its next case.
void expectSameAsCairo(
    const char* name, const std::vector<PathSteps::Step>& steps, Point translation, Point offset)
{
    PathSteps path;
    for (const PathSteps::Step& step : steps)
        path.add(step);
    Built ours;
    ASSERT_TRUE(path.readOut(translation, offset, ours.steps, ours.slanted)) << name;
    const Built cairo = byCairo(steps, translation, offset);
    EXPECT_EQ(ours.slanted, cairo.slanted) << name;
    // Equal lengths must be certain before the loop indexes both lists.
    ASSERT_EQ(ours.steps.size(), cairo.steps.size()) << name;
    for (size_t i = 0; i < ours.steps.size(); ++i) {
        EXPECT_EQ(ours.steps[i].kind, cairo.steps[i].kind) << name << " step " << i;
        // Exact equality works because stored points are multiples of 1/256 and the shifts are
        // whole numbers, both of which a double holds without rounding.
        EXPECT_EQ(ours.steps[i].point, cairo.steps[i].point) << name << " step " << i;
    }
}

PathSteps::Step move(double x, double y)
{
    return {Kind::Move, {x, y}, {}};
}
PathSteps::Step line(double x, double y)
{
    return {Kind::Line, {x, y}, {}};
}
PathSteps::Step rect(double x, double y, double width, double height)
{
    return {Kind::Rect, {x, y}, {width, height}};
}
PathSteps::Step close()
{
    return {Kind::Close, {}, {}};
}

// Read out as Cairo holds it: merged moves and runs, dropped repeats and closing lines, a move
// after a closing, rectangles as moves and relative lines, points to 1/256 of a pixel.
TEST(PathSteps, ReadsOutAsCairoHoldsThePath)
{
    struct Case {
        const char* name;
        std::vector<PathSteps::Step> steps;
    };
    // In the run in one direction, all points lie on the slope 1/2, so a single line from (0, 0)
    // to (8, 4) remains. Turning back lies on one straight line too, but its reversal must
    // survive. The halves fall exactly between two 1/256 steps, so ties must be rounded as Cairo
    // rounds them.
    const Case cases[] = {
        {"polyline", {move(1, 2), line(5, 7.25), line(9, 3)}},
        {"line first", {line(3, 3), line(6, 4)}},
        {"moves in a row", {move(1, 1), move(2, 2), line(4, 5)}},
        {"trailing move", {move(1, 1), line(3, 3), move(7, 7)}},
        {"repeated point", {move(1, 1), line(1, 1), line(1, 1), line(4, 2), line(4, 2)}},
        {"run in one direction", {move(0, 0), line(2, 1), line(4, 2), line(8, 4)}},
        {"turning back on itself", {move(0, 0), line(4, 0), line(1, 0)}},
        {"closed back to the start", {move(0, 0), line(4, 0), line(4, 4), line(0, 0), close()}},
        {"closed along the last line", {move(0, 0), line(4, 0), line(2, 0), close(), line(5, 5)}},
        {"closed at once", {move(2, 2), close(), line(3, 4)}},
        {"rectangles", {rect(1.5, 2.5, 3, 4), rect(0, 0, 0, 5), rect(4, 4, -2, 0)}},
        {"rectangle between lines", {move(0, 0), line(3, 0), rect(1, 1, 2, 2), line(6, 6)}},
        {"sub-pixel", {move(0.3, 0.1), line(0.301, 5.0019), line(7.9999, 5.0021)}},
        {"halves", {move(0.5 / 256, 1.5 / 256), line(2.5 / 256, 3.5 / 256)}},
    };
    // Each pair is a translation and a device offset; the last adds up to (-2, 6).
    const Point shifts[][2] = {{{0, 0}, {0, 0}}, {{2, -3}, {0, 0}}, {{-5, 7}, {3, -1}}};
    for (const auto& shift : shifts)
        for (const Case& c : cases)
            expectSameAsCairo(c.name, c.steps, shift[0], shift[1]);

    // Chart lines with steps that run on, repeat and turn, at random.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coarse(0, 6);
    std::uniform_real_distribution<double> fine(-40, 40);
    for (int run = 0; run < 200; ++run) {
        std::vector<PathSteps::Step> steps;
        for (int i = 0; i < 12; ++i) {
            const int pick = coarse(random);
            // Picks 0, 1 and 2 give (0, 0), (2, 1) and (4, 2), all on one straight line, so
            // repeats, runs and reversals come up often. Free random points would hardly ever
            // produce them.
            const double x = pick < 3 ? pick * 2 : fine(random);
            const double y = pick < 3 ? pick : fine(random);
            // Pick 0 starts a new subpath, 6 adds a rectangle with negative height, and the rest
            // are lines.
            steps.push_back(pick == 0 ? move(x, y) : pick == 6 ? rect(x, y, 3, -2) : line(x, y));
            // About one step in seven is followed by a closing, sometimes right after a move.
            if (coarse(random) == 0)
                steps.push_back(close());
        }
        expectSameAsCairo("random", steps, {1, 2}, {0, 0});
    }
}

TEST(PathSteps, RefusesPointsBeyondCairosFixedPoint)
{
    PathSteps path;
    path.add(move(0, 0));
    // Cairo's coordinates have 24 whole bits, sign included, and 8 fractional ones, so they end
    // just below 8388608; 1e7 does not fit. The valid first point shows that one bad point refuses
    // the whole path.
    path.add(line(1e7, 5));
    std::vector<PathSteps::DeviceStep> steps;
    bool slanted = false;
    EXPECT_FALSE(path.readOut({0, 0}, {0, 0}, steps, slanted));
}

}  // namespace
