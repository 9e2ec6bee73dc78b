#include "UIKit/UIView.h"

#include "Foundation/Log.h"
#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// A picture larger than this (64 MB) is not drawn: a view that size is a layout fault.
constexpr double kMaxContentPixels = 4096.0 * 4096.0;

void addRoundedRect(cairo_t* cr, const Rect& rect, double radius) {
    radius = std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
    if (radius <= 0) {
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    const double right = rect.maxX() - radius;
    const double bottom = rect.maxY() - radius;
    cairo_new_sub_path(cr);
    cairo_arc(cr, right, rect.y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, right, bottom, radius, 0, M_PI / 2);
    cairo_arc(cr, rect.x + radius, bottom, radius, M_PI / 2, M_PI);
    cairo_arc(cr, rect.x + radius, rect.y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void setSource(cairo_t* cr, const Color& color) {
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

}  // namespace

void UIView::setNeedsDisplay() {
    needsDisplay_ = true;
    setNeedsComposite();
}

void UIView::setNeedsDisplayInRect(const Rect&) {
    setNeedsDisplay();
}

void UIView::drawRect(const Rect&) {}

// Every view on the way to the root is marked, so the frame pass finds the change from the top.
void UIView::setNeedsComposite() {
    for (UIView* view = this; view != nullptr; view = view->superview()) {
        view->subtreeChanged_ = true;
    }
}

// The flags are cleared before the work, so what a layout or a drawing invalidates stays marked
// for the next frame; subviews are walked as they are after this view has drawn.
void UIView::displayIfNeeded() {
    if (!subtreeChanged_) {
        return;
    }
    subtreeChanged_ = false;
    if (hidden_) {
        return;
    }
    layoutIfNeeded();
    if (needsDisplay_) {
        needsDisplay_ = false;
        drawContent();
    }
    for (const auto& view : std::vector(subviews_)) {
        view->displayIfNeeded();
    }
}

// Plain views and windows only show their background and subviews, so they keep no picture.
bool UIView::drawsContent() const {
    return typeid(*this) != typeid(UIView) && typeid(*this) != typeid(UIWindow);
}

void UIView::drawContent() {
    const int width = int(std::ceil(bounds_.width));
    const int height = int(std::ceil(bounds_.height));
    if (!drawsContent() || width <= 0 || height <= 0) {
        content_.reset();
        return;
    }
    if (double(width) * height > kMaxContentPixels) {
        hylog("view: %dx%d is too large to draw", width, height);
        content_.reset();
        return;
    }
    if (content_ == nullptr || content_->width() != width || content_->height() != height) {
        content_ = std::make_unique<Surface>(width, height);
    }
    CairoContext context(*content_);
    cairo_t* cr = context.cairo();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    context.translate(-bounds_.x, -bounds_.y);
    const GraphicsContext::Scope scope(context);
    drawRect(bounds_);
}

void UIView::composite(cairo_t* cr) const {
    const ViewAppearance shown = presentation();
    if (hidden_ || shown.alpha <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, shown.center.x, shown.center.y);
    if (!shown.transform.isIdentity()) {
        const CGAffineTransform& t = shown.transform;
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
        cairo_transform(cr, &matrix);
    }
    cairo_translate(cr, -shown.bounds.width / 2, -shown.bounds.height / 2);
    const bool translucent = shown.alpha < 1;
    if (translucent) {
        cairo_push_group(cr);
    }
    compositeContent(cr, shown.bounds);
    if (translucent) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, shown.alpha);
    }
    cairo_restore(cr);
}

// In the view's area (origin at the top left of what it shows): background, picture, subviews,
// then the border over all of them, as a layer stacks them.
void UIView::compositeContent(cairo_t* cr, const Rect& bounds) const {
    const Rect area{0, 0, bounds.width, bounds.height};
    const double radius = layer_.cornerRadius();
    if (backgroundColor_.alpha > 0) {
        addRoundedRect(cr, area, radius);
        setSource(cr, backgroundColor_);
        cairo_fill(cr);
    }
    if (clipsToBounds()) {
        addRoundedRect(cr, area, radius);
        cairo_clip(cr);
    }
    if (content_ != nullptr) {
        cairo_set_source_surface(cr, content_->cairoSurface(), 0, 0);
        cairo_paint(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, -bounds.x, -bounds.y);
    for (const auto& view : subviews_) {
        view->composite(cr);
    }
    cairo_restore(cr);
    const double border = layer_.borderWidth();
    if (border > 0) {
        const Rect inset{border / 2, border / 2, area.width - border, area.height - border};
        addRoundedRect(cr, inset, radius - border / 2);
        cairo_set_line_width(cr, border);
        setSource(cr, layer_.borderColor());
        cairo_stroke(cr);
    }
}
