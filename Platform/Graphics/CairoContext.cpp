#include "Graphics/CairoContext.h"

#include "Graphics/Surface.h"
#include "Graphics/TextLayout.h"

#include <algorithm>
#include <cmath>

CairoContext::CairoContext(Surface& surface) : cr_(cairo_create(surface.cairoSurface())) {
    cairo_set_line_width(cr_, 1);
}

CairoContext::CairoContext(cairo_t* cr) : cr_(cairo_reference(cr)) {
    cairo_set_line_width(cr_, 1);
}

CairoContext::~CairoContext() {
    cairo_destroy(cr_);
}

void CairoContext::saveGState() {
    cairo_save(cr_);
    saved_.push_back(state_);
}

// An unbalanced restore is ignored, as Cairo would otherwise put the context in an error state
// and draw nothing more.
void CairoContext::restoreGState() {
    if (saved_.empty()) {
        return;
    }
    cairo_restore(cr_);
    state_ = saved_.back();
    saved_.pop_back();
}

void CairoContext::setLineWidth(double width) {
    cairo_set_line_width(cr_, width);
}

// Cairo stops drawing altogether after a pattern with a negative length or only zeros; such a
// pattern draws solid lines instead.
void CairoContext::setLineDash(double phase, std::span<const double> lengths) {
    const bool drawable = std::none_of(lengths.begin(), lengths.end(), [](double d) { return d < 0; }) &&
                          std::any_of(lengths.begin(), lengths.end(), [](double d) { return d > 0; });
    cairo_set_dash(cr_, lengths.data(), drawable ? int(lengths.size()) : 0, phase);
}

void CairoContext::setShouldAntialias(bool antialias) {
    cairo_set_antialias(cr_, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CairoContext::beginPath() {
    cairo_new_path(cr_);
}

void CairoContext::moveTo(Point point) {
    cairo_move_to(cr_, point.x, point.y);
}

void CairoContext::addLineTo(Point point) {
    cairo_line_to(cr_, point.x, point.y);
}

// Cairo has only cubic curves; a quadratic one is the cubic whose control points lie two thirds
// of the way from each end toward the quadratic control point.
void CairoContext::addQuadCurveTo(Point control, Point end) {
    if (!cairo_has_current_point(cr_)) {
        cairo_move_to(cr_, control.x, control.y);
    }
    double x0 = 0;
    double y0 = 0;
    cairo_get_current_point(cr_, &x0, &y0);
    constexpr double kTwoThirds = 2.0 / 3.0;
    cairo_curve_to(cr_, x0 + kTwoThirds * (control.x - x0), y0 + kTwoThirds * (control.y - y0),
                   end.x + kTwoThirds * (control.x - end.x), end.y + kTwoThirds * (control.y - end.y),
                   end.x, end.y);
}

void CairoContext::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    if (clockwise) {
        cairo_arc_negative(cr_, center.x, center.y, radius, startAngle, endAngle);
        return;
    }
    cairo_arc(cr_, center.x, center.y, radius, startAngle, endAngle);
}

// The arc touches both legs of the corner: its centre lies on the corner's bisector, at
// radius / sin(half the corner's angle) from the corner. When the legs are in line or the
// radius is zero there is no arc, only the line to the corner.
void CairoContext::addArcToPoint(Point corner, Point end, double radius) {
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
    const double startAngle = std::atan2(corner.y + uy * tangent - cy, corner.x + ux * tangent - cx);
    const double endAngle = std::atan2(corner.y + vy * tangent - cy, corner.x + vx * tangent - cx);
    cairo_line_to(cr_, corner.x + ux * tangent, corner.y + uy * tangent);
    // The arc is the short way round: growing angles when the path turns toward +y.
    if (cross < 0) {
        cairo_arc(cr_, cx, cy, radius, startAngle, endAngle);
    } else {
        cairo_arc_negative(cr_, cx, cy, radius, startAngle, endAngle);
    }
}

void CairoContext::closePath() {
    cairo_close_path(cr_);
}

void CairoContext::addRect(const Rect& rect) {
    cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
}

void CairoContext::setSource(const Color& color) {
    cairo_set_source_rgba(cr_, color.red, color.green, color.blue, color.alpha);
}

void CairoContext::fillPath() {
    setSource(state_.fill);
    cairo_fill(cr_);
}

void CairoContext::strokePath() {
    setSource(state_.stroke);
    cairo_stroke(cr_);
}

// Like the path operations, filling or stroking a rectangle leaves no current path behind.
void CairoContext::fillRect(const Rect& rect) {
    cairo_new_path(cr_);
    addRect(rect);
    fillPath();
}

void CairoContext::strokeRect(const Rect& rect) {
    cairo_new_path(cr_);
    addRect(rect);
    strokePath();
}

template <typename Operation> void CairoContext::keepingPath(Operation operation) {
    cairo_path_t* path = cairo_copy_path(cr_);
    cairo_new_path(cr_);
    operation();
    cairo_new_path(cr_);
    cairo_append_path(cr_, path);
    cairo_path_destroy(path);
}

void CairoContext::clipToRect(const Rect& rect) {
    keepingPath([&] {
        addRect(rect);
        cairo_clip(cr_);
    });
}

void CairoContext::clip() {
    cairo_clip(cr_);
}

void CairoContext::drawLinearGradient(std::span<const Color> colors, Point start, Point end) {
    if (colors.empty()) {
        return;
    }
    cairo_pattern_t* gradient = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    const double last = colors.size() > 1 ? double(colors.size() - 1) : 1.0;
    for (size_t i = 0; i < colors.size(); ++i) {
        const Color& c = colors[i];
        cairo_pattern_add_color_stop_rgba(gradient, double(i) / last, c.red, c.green, c.blue, c.alpha);
    }
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, gradient);
    cairo_paint(cr_);
    cairo_pattern_destroy(gradient);
}

void CairoContext::translate(double tx, double ty) {
    cairo_translate(cr_, tx, ty);
}

void CairoContext::scale(double sx, double sy) {
    cairo_scale(cr_, sx, sy);
}

void CairoContext::rotate(double angle) {
    cairo_rotate(cr_, angle);
}

void CairoContext::flush() {
    cairo_surface_flush(cairo_get_target(cr_));
}

Size CairoContext::drawText(std::string_view text, const Rect& rect, const Font& font,
                            TextAlignment alignment, LineBreakMode mode) {
    const TextLayout layout(text, font, rect.size(), alignment, mode);
    keepingPath([&] {
        setSource(state_.fill);
        layout.draw(cr_, rect.origin());
    });
    return layout.size();
}

void CairoContext::drawImage(const Surface& image, const Rect& rect) {
    if (image.width() <= 0 || image.height() <= 0 || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    keepingPath([&] {
        cairo_save(cr_);
        cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
        cairo_clip(cr_);
        cairo_translate(cr_, rect.x, rect.y);
        cairo_scale(cr_, rect.width / image.width(), rect.height / image.height());
        cairo_set_source_surface(cr_, image.cairoSurface(), 0, 0);
        // Stretched edges keep the picture's edge colour instead of fading into transparency.
        cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
        cairo_paint(cr_);
        cairo_restore(cr_);
    });
}
