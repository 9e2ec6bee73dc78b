#include "Graphics/CairoContext.h"

#include "Graphics/AxisBoxStroke.h"
#include "Graphics/AxisRule.h"
#include "Graphics/CachedLayer.h"
#include "Graphics/DeviceGrid.h"
#include "Graphics/DrawingHeap.h"
#include "Graphics/KeptStrokes.h"
#include "Graphics/ScaledPictures.h"
#include "Graphics/Surface.h"
#include "Graphics/TextLayout.h"
#include "Graphics/TextLayoutCache.h"
#include "Graphics/ThinLineRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

CairoContext::CairoContext(Surface& surface)
    : cr_(cairo_create(surface.cairoSurface()))
{
    DrawingHeap::keepWorkingMemory();
    cairo_set_line_width(cr_, 1);
    cairo_surface_t* target = surface.cairoSurface();
    state_.clipBox = Rect{0, 0, double(cairo_image_surface_get_width(target)),
        double(cairo_image_surface_get_height(target))};
}

CairoContext::CairoContext(cairo_t* cr)
    : cr_(cairo_reference(cr))
{
    DrawingHeap::keepWorkingMemory();
    cairo_set_line_width(cr_, 1);
}

CairoContext::~CairoContext()
{
    cairo_destroy(cr_);
}

// Cairo holds a path in device space: a path built here goes to Cairo before the transform
// changes, under the transform it was built with, by the calls that built it.
void CairoContext::handPathToCairo()
{
    if (pathInCairo_)
        return;
    pathInCairo_ = true;
    for (const PathSteps::Step& step : path_.steps()) {
        switch (step.kind) {
        case PathSteps::Kind::Move: moveTo(step.point); break;
        case PathSteps::Kind::Line: addLineTo(step.point); break;
        case PathSteps::Kind::Rect:
            addRect({step.point.x, step.point.y, step.size.width, step.size.height});
            break;
        case PathSteps::Kind::Close: closePath(); break;
        }
    }
    path_.clear();
}

void CairoContext::keepPathThroughStateChange()
{
    if (!path_.empty())
        handPathToCairo();
}

void CairoContext::endPath()
{
    if (pathInCairo_)
        cairo_new_path(cr_);
    path_.clear();
    pathInCairo_ = false;
    pathHasSlantedLine_ = false;
    pathOffHalfPixels_ = false;
}

void CairoContext::saveGState()
{
    cairo_save(cr_);
    saved_.push_back(state_);
    state_.placeChanged = false;
}

// An unbalanced restore is ignored, as Cairo would otherwise put the context in an error state
// and draw nothing more.
void CairoContext::restoreGState()
{
    if (saved_.empty()) {
        return;
    }
    keepPathThroughStateChange();
    cairo_restore(cr_);
    const State inner = state_;
    state_ = saved_.back();
    saved_.pop_back();
    // A target learned under a saved state's clip and transform holds for it too.
    if (!state_.targetKnown && inner.targetKnown && !inner.placeChanged) {
        state_.target = inner.target;
        state_.targetKnown = true;
    }
}

void CairoContext::setLineWidth(double width)
{
    cairo_set_line_width(cr_, width);
}

// Cairo stops drawing altogether after a pattern with a negative length or only zeros; such a
// pattern draws solid lines instead.
void CairoContext::setLineDash(double phase, std::span<const double> lengths)
{
    const bool drawable =
        std::none_of(lengths.begin(), lengths.end(), [](double d) { return d < 0; }) &&
        std::any_of(lengths.begin(), lengths.end(), [](double d) { return d > 0; });
    cairo_set_dash(cr_, lengths.data(), drawable ? int(lengths.size()) : 0, phase);
}

void CairoContext::setShouldAntialias(bool antialias)
{
    cairo_set_antialias(cr_, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CairoContext::beginPath()
{
    endPath();
}

// Kept while the path is built, so that a path the span painter cannot take costs it nothing.
void CairoContext::notePoint(Point point)
{
    const auto onHalfPixel = [](double v) { return v * 2 == std::floor(v * 2); };
    pathOffHalfPixels_ = pathOffHalfPixels_ || !onHalfPixel(point.x) || !onHalfPixel(point.y);
}

void CairoContext::moveTo(Point point)
{
    notePoint(point);
    if (!pathInCairo_) {
        path_.add({PathSteps::Kind::Move, point, {}});
        return;
    }
    cairo_move_to(cr_, point.x, point.y);
}

// A path held here learns whether it has a slanted line when it is read out.
void CairoContext::addLineTo(Point point)
{
    notePoint(point);
    if (!pathInCairo_) {
        path_.add({PathSteps::Kind::Line, point, {}});
        return;
    }
    if (!pathHasSlantedLine_ && cairo_has_current_point(cr_)) {
        double x = 0;
        double y = 0;
        cairo_get_current_point(cr_, &x, &y);
        // Cairo keeps points to 1/256 of a pixel: a line off by less runs along the axis.
        constexpr double kStep = 1.0 / 256;
        pathHasSlantedLine_ = std::fabs(x - point.x) >= kStep && std::fabs(y - point.y) >= kStep;
    }
    cairo_line_to(cr_, point.x, point.y);
}

// Cairo has only cubic curves; a quadratic one is the cubic whose control points lie two thirds
// of the way from each end toward the quadratic control point.
void CairoContext::addQuadCurveTo(Point control, Point end)
{
    handPathToCairo();
    pathOffHalfPixels_ = true;
    pathHasSlantedLine_ = true;
    if (!cairo_has_current_point(cr_)) {
        cairo_move_to(cr_, control.x, control.y);
    }
    double x0 = 0;
    double y0 = 0;
    cairo_get_current_point(cr_, &x0, &y0);
    constexpr double kTwoThirds = 2.0 / 3.0;
    cairo_curve_to(cr_, x0 + kTwoThirds * (control.x - x0), y0 + kTwoThirds * (control.y - y0),
        end.x + kTwoThirds * (control.x - end.x), end.y + kTwoThirds * (control.y - end.y), end.x,
        end.y);
}

void CairoContext::addArc(
    Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    handPathToCairo();
    pathOffHalfPixels_ = true;
    if (clockwise) {
        cairo_arc_negative(cr_, center.x, center.y, radius, startAngle, endAngle);
        return;
    }
    cairo_arc(cr_, center.x, center.y, radius, startAngle, endAngle);
}

// The arc touches both legs of the corner: its centre lies on the corner's bisector, at
// radius / sin(half the corner's angle) from the corner. When the legs are in line or the
// radius is zero there is no arc, only the line to the corner.
void CairoContext::addArcToPoint(Point corner, Point end, double radius)
{
    handPathToCairo();
    pathOffHalfPixels_ = true;
    if (!cairo_has_current_point(cr_)) {
        cairo_move_to(cr_, corner.x, corner.y);
        return;
    }
    double x0 = 0;
    double y0 = 0;
    cairo_get_current_point(cr_, &x0, &y0);
    const double ax = x0 - corner.x;
    const double ay = y0 - corner.y;
    const double bx = end.x - corner.x;
    const double by = end.y - corner.y;
    const double la = std::hypot(ax, ay);
    const double lb = std::hypot(bx, by);
    const double cross = ax * by - ay * bx;
    if (radius <= 0 || la == 0 || lb == 0 || std::fabs(cross) < 1e-9 * la * lb) {
        cairo_line_to(cr_, corner.x, corner.y);
        return;
    }
    const double ux = ax / la, uy = ay / la, vx = bx / lb, vy = by / lb;
    const double halfAngle = std::acos(std::clamp(ux * vx + uy * vy, -1.0, 1.0)) / 2;
    const double tangent = radius / std::tan(halfAngle);
    const double bisectorX = ux + vx, bisectorY = uy + vy;
    const double bisectorLength = std::hypot(bisectorX, bisectorY);
    const double centerDistance = radius / std::sin(halfAngle);
    const double cx = corner.x + bisectorX / bisectorLength * centerDistance;
    const double cy = corner.y + bisectorY / bisectorLength * centerDistance;
    const double startAngle =
        std::atan2(corner.y + uy * tangent - cy, corner.x + ux * tangent - cx);
    const double endAngle = std::atan2(corner.y + vy * tangent - cy, corner.x + vx * tangent - cx);
    cairo_line_to(cr_, corner.x + ux * tangent, corner.y + uy * tangent);
    // The arc is the short way round: growing angles when the path turns toward +y.
    if (cross < 0) {
        cairo_arc(cr_, cx, cy, radius, startAngle, endAngle);
    } else {
        cairo_arc_negative(cr_, cx, cy, radius, startAngle, endAngle);
    }
}

void CairoContext::closePath()
{
    if (!pathInCairo_) {
        path_.add({PathSteps::Kind::Close, {}, {}});
        return;
    }
    cairo_close_path(cr_);
}

void CairoContext::addRect(const Rect& rect)
{
    notePoint(rect.origin());
    notePoint({rect.x + rect.width, rect.y + rect.height});
    if (!pathInCairo_) {
        path_.add({PathSteps::Kind::Rect, rect.origin(), rect.size()});
        return;
    }
    cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
}

void CairoContext::setSource(const Color& color)
{
    cairo_set_source_rgba(cr_, color.red, color.green, color.blue, color.alpha);
}

namespace {

// Square-cut ends and mitred corners, as the direct painters draw.
bool buttMitred(cairo_t* cr)
{
    return cairo_get_line_cap(cr) == CAIRO_LINE_CAP_BUTT &&
        cairo_get_line_join(cr) == CAIRO_LINE_JOIN_MITER;
}

// Right angles mitred; Cairo takes a stroke along the axes with such corners to its rectilinear
// stroker.
bool rectilinearButtMitred(cairo_t* cr)
{
    return buttMitred(cr) && cairo_get_miter_limit(cr) >= std::numbers::sqrt2;
}

bool plainOnePixelStroke(cairo_t* cr)
{
    return cairo_get_dash_count(cr) == 0 && cairo_get_line_width(cr) == 1 &&
        rectilinearButtMitred(cr);
}

// Cairo's path in device pixels, its curves cut into the lines Cairo's stroker would cut them
// into (its flattening at the context's tolerance).
bool copyCairoPath(cairo_t* cr, Point shift, std::vector<PathSteps::DeviceStep>& steps)
{
    steps.clear();
    cairo_path_t* path = cairo_copy_path_flat(cr);
    bool lines = path->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; lines && i < path->num_data; i += path->data[i].header.length) {
        const auto type = path->data[i].header.type;
        if (type == CAIRO_PATH_CLOSE_PATH) {
            steps.push_back({PathSteps::Kind::Close, {}});
        } else if (type == CAIRO_PATH_MOVE_TO || type == CAIRO_PATH_LINE_TO) {
            const Point point{
                path->data[i + 1].point.x + shift.x, path->data[i + 1].point.y + shift.y};
            steps.push_back(
                {type == CAIRO_PATH_MOVE_TO ? PathSteps::Kind::Move : PathSteps::Kind::Line,
                    point});
        } else {
            lines = false;
        }
    }
    cairo_path_destroy(path);
    return lines;
}

}  // namespace

void CairoContext::fillPath()
{
    targetClear_ = false;
    const bool direct = !pathOffHalfPixels_ && state_.fill.alpha == 1 &&
        cairo_get_fill_rule(cr_) == CAIRO_FILL_RULE_WINDING;
    const std::optional<DirectPath> path = direct ? directPath() : std::nullopt;
    if (!path || !paintAxisBoxes(PathPaint::Fill, *path)) {
        handPathToCairo();
        setSource(state_.fill);
        cairo_fill(cr_);
    }
    endPath();
}

void CairoContext::strokePath()
{
    targetClear_ = false;
    const bool thin = buttMitred(cr_) && cairo_get_line_width(cr_) <= ThinLineRaster::kWidest;
    const std::optional<DirectPath> path = thin ? directPath() : std::nullopt;
    const bool drawn = path &&
        (path->slanted ? strokeThinPolyline(*path)
                       : paintAxisBoxes(PathPaint::Stroke, *path) || paintRule(*path));
    if (!drawn) {
        handPathToCairo();
        setSource(state_.stroke);
        if (path && path->slanted)
            strokeKeptByCairo(*path);
        else
            cairo_stroke(cr_);
    }
    endPath();
}

// A thin line the painters above refuse (a curve turning too sharply) is Cairo's; drawn again
// over the same pixels, it leaves the pixels Cairo left the time before.
void CairoContext::strokeKeptByCairo(const DirectPath& path)
{
    // One a thread, as the strokes it keeps are drawn.
    thread_local KeptStrokes kept;
    const Point shift = stateTarget()->shift();
    kept.stroke(cr_, {path.target, shift.x, shift.y}, path.steps);
}

const std::optional<DirectTarget>& CairoContext::stateTarget()
{
    if (!state_.targetKnown) {
        state_.target = directTarget(cr_);
        state_.targetKnown = true;
    }
    return state_.target;
}

std::optional<CairoContext::DirectPath> CairoContext::directPath()
{
    const std::optional<DirectTarget>& target = stateTarget();
    if (!target) {
        return std::nullopt;
    }
    const Point translation = target->translation;
    const Point offset = target->offset;
    thread_local std::vector<PathSteps::DeviceStep> steps;
    bool slanted = pathHasSlantedLine_;
    const bool read = pathInCairo_
        ? copyCairoPath(cr_, {translation.x + offset.x, translation.y + offset.y}, steps)
        : path_.readOut(translation, offset, steps, slanted);
    if (!read) {
        return std::nullopt;
    }
    return DirectPath{target->pixels, steps, slanted};
}

// Thin solid lines made of straight pieces or curves (chart lines, grids) are drawn by our own
// rasteriser: the general stroker costs many times more for the same pixels.
bool CairoContext::strokeThinPolyline(const DirectPath& path)
{
    // One a thread: its buffers keep their room from frame to frame.
    thread_local ThinLineRaster raster;
    if (cairo_get_dash_count(cr_) != 0 ||
        cairo_get_miter_limit(cr_) != ThinLineRaster::kMiterLimit ||
        cairo_get_antialias(cr_) == CAIRO_ANTIALIAS_NONE) {
        return false;
    }
    const double width = cairo_get_line_width(cr_);
    const bool lines =
        forEachDevicePiece(path.steps, [width](std::span<const Point> piece, bool closed) {
            return !closed && raster.addPolyline(piece, width);
        });
    if (!lines) {
        raster.discard();
        return false;
    }
    raster.composite(path.target, state_.stroke);
    cairo_surface_mark_dirty(cairo_get_group_target(cr_));
    return true;
}

// Strokes made of lines along the axes (candle outlines, wicks, frames) and fills made of
// rectangles along them (candle bodies, volume bars) in an opaque colour are painted as pixel
// spans: Cairo's stroker, filler and compositor cost many times more for the same pixels.
bool CairoContext::paintAxisBoxes(PathPaint paint, const DirectPath& path)
{
    thread_local AxisBoxStroke boxes;
    const bool fill = paint == PathPaint::Fill;
    const Color& color = fill ? state_.fill : state_.stroke;
    const bool plain =
        fill ? cairo_get_fill_rule(cr_) == CAIRO_FILL_RULE_WINDING : plainOnePixelStroke(cr_);
    if (pathOffHalfPixels_ || color.alpha != 1 || !plain) {
        return false;
    }
    const bool added =
        forEachDevicePiece(path.steps, [fill](std::span<const Point> piece, bool closed) {
            return fill ? boxes.addFilledPiece(piece) : boxes.addPiece(piece, closed);
        });
    if (!added) {
        boxes.discard();
        return false;
    }
    if (!boxes.paint(
            path.target, paintedPixel(color), cairo_get_antialias(cr_) != CAIRO_ANTIALIAS_NONE)) {
        return false;
    }
    cairo_surface_mark_dirty(cairo_get_group_target(cr_));
    return true;
}

// Single thin lines along an axis starting between pixels (dashed grid rules with no phase,
// volume and advance/decline bars): Cairo's stroker, scan converter and compositor cost many
// times more for the same pixels.
bool CairoContext::paintRule(const DirectPath& path)
{
    if (state_.stroke.alpha != 1 || !rectilinearButtMitred(cr_) ||
        cairo_get_antialias(cr_) == CAIRO_ANTIALIAS_NONE) {
        return false;
    }
    thread_local std::vector<double> dashes;
    dashes.resize(size_t(cairo_get_dash_count(cr_)));
    if (!dashes.empty()) {
        double phase = 0;
        cairo_get_dash(cr_, dashes.data(), &phase);
        if (phase != 0) {
            return false;
        }
    }
    std::array<Point, 2> ends{};
    int lines = 0;
    const bool oneLine =
        forEachDevicePiece(path.steps, [&](std::span<const Point> piece, bool closed) {
            if (piece.empty() && !closed) {
                return true;
            }
            if (closed || piece.size() != 2 || ++lines > 1) {
                return false;
            }
            ends = {piece[0], piece[1]};
            return true;
        });
    if (!oneLine || lines != 1 ||
        !AxisRule::paint(path.target, ends[0], ends[1], cairo_get_line_width(cr_), dashes,
            paintedPixel(state_.stroke))) {
        return false;
    }
    cairo_surface_mark_dirty(cairo_get_group_target(cr_));
    return true;
}

// Like the path operations, filling or stroking a rectangle leaves no current path behind.
void CairoContext::fillRect(const Rect& rect)
{
    beginPath();
    addRect(rect);
    fillPath();
}

void CairoContext::strokeRect(const Rect& rect)
{
    beginPath();
    addRect(rect);
    strokePath();
}

// A path held here is not Cairo's, so Cairo's (empty) path needs no keeping.
template <typename Operation> void CairoContext::keepingPath(Operation operation)
{
    if (!pathInCairo_) {
        operation();
        cairo_new_path(cr_);
        return;
    }
    cairo_path_t* path = cairo_copy_path(cr_);
    cairo_new_path(cr_);
    operation();
    cairo_new_path(cr_);
    cairo_append_path(cr_, path);
    cairo_path_destroy(path);
}

void CairoContext::clipToRect(const Rect& rect)
{
    keepingPath([&] {
        cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
        cairo_clip(cr_);
    });
    forgetStateTarget();
    const DeviceGrid grid = DeviceGrid::of(cr_);
    if (state_.clipBox && grid.onlyShifts() && grid.scaleX == 1 && grid.scaleY == 1) {
        const Rect inPixels{rect.x + grid.matrix.x0 + grid.offsetX,
            rect.y + grid.matrix.y0 + grid.offsetY, rect.width, rect.height};
        state_.clipBox = state_.clipBox->intersectedWith(inPixels);
    } else {
        state_.clipBox.reset();
    }
}

// Cairo's clip takes the path, leaving none.
void CairoContext::clip()
{
    handPathToCairo();
    cairo_clip(cr_);
    forgetStateTarget();
    state_.clipBox.reset();
    pathInCairo_ = false;
    endPath();
}

void CairoContext::drawLinearGradient(std::span<const Color> colors, Point start, Point end)
{
    if (colors.empty()) {
        return;
    }
    targetClear_ = false;
    cairo_pattern_t* gradient = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    const double last = colors.size() > 1 ? double(colors.size() - 1) : 1.0;
    for (size_t i = 0; i < colors.size(); ++i) {
        const Color& c = colors[i];
        cairo_pattern_add_color_stop_rgba(
            gradient, double(i) / last, c.red, c.green, c.blue, c.alpha);
    }
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, gradient);
    cairo_paint(cr_);
    cairo_pattern_destroy(gradient);
}

void CairoContext::translate(double tx, double ty)
{
    keepPathThroughStateChange();
    cairo_translate(cr_, tx, ty);
    forgetStateTarget();
}

void CairoContext::scale(double sx, double sy)
{
    keepPathThroughStateChange();
    cairo_scale(cr_, sx, sy);
    forgetStateTarget();
}

void CairoContext::rotate(double angle)
{
    keepPathThroughStateChange();
    cairo_rotate(cr_, angle);
    forgetStateTarget();
}

void CairoContext::flush()
{
    cairo_surface_flush(cairo_get_target(cr_));
}

Size CairoContext::drawText(std::string_view text, const Rect& rect, const Font& font,
    TextAlignment alignment, LineBreakMode mode)
{
    targetClear_ = false;
    const TextLayout& layout =
        TextLayoutCache::forThisThread().layout(text, font, rect.size(), alignment, mode);
    keepingPath([&] {
        setSource(state_.fill);
        layout.draw(cr_, rect.origin(), state_.clipBox);
    });
    return layout.size();
}

void CairoContext::drawImage(const Surface& image, const Rect& rect)
{
    if (image.width() <= 0 || image.height() <= 0 || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    targetClear_ = false;
    keepingPath([&] {
        cairo_save(cr_);
        cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
        cairo_clip(cr_);
        if (!paintScaledCopy(image, rect)) {
            cairo_translate(cr_, rect.x, rect.y);
            cairo_scale(cr_, rect.width / image.width(), rect.height / image.height());
            cairo_set_source_surface(cr_, image.cairoSurface(), 0, 0);
            // Stretched edges keep the picture's edge colour instead of fading into
            // transparency.
            cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
            cairo_paint(cr_);
        }
        cairo_restore(cr_);
    });
}

// Only where the rectangle covers whole pixels of the target, and the picture is stretched or
// shrunk, does a kept copy stand in: then it is put down pixel for pixel, unfiltered.
bool CairoContext::paintScaledCopy(const Surface& image, const Rect& rect)
{
    if (!image.isFrozen()) {
        return false;
    }
    const DeviceGrid grid = DeviceGrid::of(cr_);
    const cairo_matrix_t& m = grid.matrix;
    const double scaleX = grid.scaleX, scaleY = grid.scaleY;
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0 && m.yy > 0) || 1 / scaleX * scaleX != 1 ||
        1 / scaleY * scaleY != 1) {
        return false;
    }
    const double left = (m.x0 + m.xx * rect.x) * scaleX;
    const double top = (m.y0 + m.yy * rect.y) * scaleY;
    const double width = m.xx * rect.width * scaleX;
    const double height = m.yy * rect.height * scaleY;
    const auto whole = [](double v) { return std::fabs(v) < 1e9 && v == std::floor(v); };
    if (!whole(left) || !whole(top) || !whole(width) || !whole(height) ||
        (width == image.width() && height == image.height())) {
        return false;
    }
    cairo_surface_t* copy = ScaledPictures::copyAt(image, int(width), int(height));
    if (copy == nullptr) {
        return false;
    }
    cairo_identity_matrix(cr_);
    cairo_scale(cr_, 1 / scaleX, 1 / scaleY);
    cairo_set_source_surface(cr_, copy, left, top);
    cairo_paint(cr_);
    cairo_surface_destroy(copy);
    return true;
}

void CairoContext::clear()
{
    cairo_save(cr_);
    cairo_reset_clip(cr_);
    clearWithinClip();
    cairo_restore(cr_);
    targetClear_ = true;
}

void CairoContext::clearWithinClip()
{
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

// As the constructor leaves a context (Cairo's defaults but the line width): black colours, no
// path, solid anti-aliased lines one pixel wide cut square and mitred, the winding rule,
// drawing over.
bool CairoContext::inFirstState() const
{
    constexpr double kCairosMiterLimit = 10, kCairosTolerance = 0.1;
    const bool noPath = pathInCairo_ ? !cairo_has_current_point(cr_) : path_.empty();
    return state_.fill == Color::black() && state_.stroke == Color::black() && noPath &&
        cairo_get_line_width(cr_) == 1 && cairo_get_dash_count(cr_) == 0 &&
        cairo_get_antialias(cr_) == CAIRO_ANTIALIAS_DEFAULT &&
        cairo_get_line_cap(cr_) == CAIRO_LINE_CAP_BUTT &&
        cairo_get_line_join(cr_) == CAIRO_LINE_JOIN_MITER &&
        cairo_get_miter_limit(cr_) == kCairosMiterLimit &&
        cairo_get_fill_rule(cr_) == CAIRO_FILL_RULE_WINDING &&
        cairo_get_operator(cr_) == CAIRO_OPERATOR_OVER &&
        cairo_get_tolerance(cr_) == kCairosTolerance;
}

// The layer's pixels are what its operations leave on a transparent target from a first
// state; anywhere else they are simply drawn.
void CairoContext::drawLayer(CachedLayer& layer, const std::function<void(GraphicsContext&)>& paint)
{
    const bool clear = targetClear_ && inFirstState();
    targetClear_ = false;
    const std::optional<DirectTarget> target = clear ? stateTarget() : std::nullopt;
    cairo_surface_t* surface = cairo_get_group_target(cr_);
    if (!target || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        GraphicsContext::drawLayer(layer, paint);
        return;
    }
    const CachedLayer::Place place{cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), target->translation, target->offset, target->clip};
    layer.draw(place, target->pixels, paint);
    cairo_surface_mark_dirty(surface);
}
