#include "Host/FrameRenderer.h"

#include "Graphics/DeviceGrid.h"
#include "UIKit/FrameDamage.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <cmath>
#include <numbers>

namespace {

// The network activity indicator at the strip's left: eight spokes, the brightest on top.
void drawActivityIndicator(cairo_t* cr)
{
    constexpr double kCentreX = 12, kInner = 3, kOuter = 6.5;
    constexpr int kSpokes = 8;
    const double centreY = UIScreen::kStatusBarHeight / 2;
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < kSpokes; ++i) {
        const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / kSpokes;
        cairo_set_source_rgba(cr, 1, 1, 1, 1.0 - 0.7 * i / kSpokes);
        cairo_move_to(cr, kCentreX + kInner * std::cos(angle), centreY + kInner * std::sin(angle));
        cairo_line_to(cr, kCentreX + kOuter * std::cos(angle), centreY + kOuter * std::sin(angle));
        cairo_stroke(cr);
    }
}

// Whether the window's own background, painted first when it is composited, covers every pixel
// of the picture opaquely: shown whole and square, untransformed, in an opaque colour, over
// whole pixels reaching past each edge. What lies beneath then never shows.
bool coversWithItsBackground(const UIWindow& window, Size picture)
{
    const ViewAppearance shown = window.presentation();
    const double left = shown.center.x - shown.bounds.width / 2;
    const double top = shown.center.y - shown.bounds.height / 2;
    return !window.isHidden() && shown.alpha >= 1 && shown.transform.isIdentity() &&
        window.backgroundColor().alpha >= 1 && window.layer().cornerRadius() <= 0 && left <= 0 &&
        top <= 0 && left + shown.bounds.width >= picture.width &&
        top + shown.bounds.height >= picture.height;
}

// Every view of the tree draws its picture again when next seen.
void redrawAll(UIView& view)
{
    view.setNeedsDisplay();
    for (const auto& sub : view.subviews()) {
        redrawAll(*sub);
    }
}

}  // namespace

FrameRenderer::FrameRenderer()
    : surface_(int(UIScreen::kShortSide), int(UIScreen::kLongSide))
{
    resizeToScreen(nullptr);
}

// At a new scale the views' pictures are drawn again at it, not stretched.
void FrameRenderer::resizeToScreen(UIWindow* window)
{
    const UIScreen& screen = UIScreen::mainScreen();
    const Size points = screen.bounds().size();
    if (points == points_ && surface_.scale() == screen.scale()) {
        return;
    }
    if (surface_.scale() != screen.scale() && window != nullptr) {
        redrawAll(*window);
    }
    points_ = points;
    surface_ = Surface(points, screen.scale());
}

// The views keep what changed since they were last put together, so only the renderer that
// put the window together last may paint just the changes over its picture.
namespace {
const FrameRenderer* lastRenderer = nullptr;
}

bool FrameRenderer::render(bool force)
{
    UIApplication& application = UIApplication::sharedApplication();
    UIWindow* window = application.keyWindow();
    const Size before = surface_.size();
    resizeToScreen(window);
    const bool resized = before != surface_.size();
    const bool statusBar = !application.isStatusBarHidden();
    const bool indicator = application.isNetworkActivityIndicatorVisible() && statusBar;
    const bool animating = UIViewAnimation::isRunning();
    // The frame after the last tween shows where the views came to rest.
    const bool changed = (window != nullptr && (window->needsFrame() || animating || animating_)) ||
        indicator != indicatorShown_;
    if (!force && !resized && !blank_ && !changed) {
        return false;
    }
    const bool whole = force || resized || blank_ || lastRenderer != this || window != window_ ||
        indicator != indicatorShown_ || statusBar != statusBarShown_ || animating || animating_;
    blank_ = false;
    lastRenderer = this;
    window_ = window;
    indicatorShown_ = indicator;
    statusBarShown_ = statusBar;
    animating_ = animating;
    FrameDamage damage(points_);
    if (window != nullptr) {
        window->displayIfNeeded();
        if (!window->collectDamage(damage, whole) || whole) {
            damage.addWhole();
        }
    } else {
        damage.addWhole();
    }
    if (!damage.isEmpty()) {
        paint(window, damage, indicator);
    }
    return true;
}

// Each damaged box is put together as a full frame would be, clipped to it; the rest of the
// picture keeps the last frame's pixels.
void FrameRenderer::paint(UIWindow* window, const FrameDamage& damage, bool indicator)
{
    // Past a few boxes, walking the tree once a box costs more than the pixels it saves.
    constexpr size_t kMostBoxes = 12;
    // The boxes are whole points, which are whole pixels only at a whole-number scale.
    const bool partial = !damage.isWhole() && DeviceGrid::isWholeNumber(surface_.scale());
    cairo_t* cr = cairo_create(surface_.cairoSurface());
    const bool covered = window != nullptr && coversWithItsBackground(*window, points_);
    for (const PixelBox& box : damage.boxes(partial ? kMostBoxes : 1)) {
        FrameDamage only(points_);
        only.add(box);
        cairo_save(cr);
        if (partial) {
            cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
            cairo_clip(cr);
        }
        if (!covered) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
        }
        if (window != nullptr) {
            window->composite(cr, partial ? &only : nullptr);
        }
        if (statusBarShown_) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_rectangle(cr, 0, 0, points_.width, UIScreen::kStatusBarHeight);
            cairo_fill(cr);
        }
        if (indicator) {
            drawActivityIndicator(cr);
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
}
