#include "UIKit/UIView.h"

#include "Graphics/CairoContext.h"
#include "Graphics/DeviceGrid.h"
#include "UIKit/CairoPath.h"
#include "UIKit/LayerCoverage.h"
#include "UIKit/UIGeometry.h"
#include "UIKit/UIWindow.h"
#include "UIKit/ViewOcclusion.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

void setSource(cairo_t* cr, const Color& color)
{
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

}  // namespace

void UIView::setNeedsDisplay()
{
    needsDisplay_ = true;
    picture_.invalidate();
    setNeedsComposite();
}

// Only what the picture draws again is put together again (see drawContent).
void UIView::setNeedsDisplayInRect(const Rect& rect)
{
    needsDisplay_ = true;
    picture_.invalidate(
        rect, drawsPartsAlike() ? ViewPicture::Redraw::Part : ViewPicture::Redraw::Tiles);
    markBranch();
}

void UIView::drawRect(const Rect&)
{
}

void UIView::restorePicture(ViewPicture picture)
{
    picture_ = std::move(picture);
    setNeedsComposite();
}

// Every view on the way to the root is marked, so the frame pass finds the change from the top.
void UIView::setNeedsComposite()
{
    appearanceChanged_ = true;
    markBranch();
}

void UIView::markBranch()
{
    for (UIView* view = this; view != nullptr; view = view->superview()) {
        view->subtreeChanged_ = true;
        view->damageBelow_ = true;
    }
}

// The root sees the screen and what lies one screen beyond each edge, so a view sliding in or
// out keeps its picture while it moves, and a huge unclipped view is still drawn only in part.
void UIView::displayIfNeeded()
{
    const Rect around{bounds_.x - bounds_.width, bounds_.y - bounds_.height, bounds_.width * 3,
        bounds_.height * 3};
    display(around, false);
}

// The flags are cleared before the work, so what a layout or a drawing invalidates stays marked
// for the next frame; subviews are walked as they are after this view has drawn.
void UIView::display(const Rect& visible, bool areaMoved)
{
    if (!subtreeChanged_ && !areaMoved) {
        return;
    }
    subtreeChanged_ = false;
    if (hidden_) {
        return;
    }
    layoutIfNeeded();
    const Rect shown = clipsToBounds() ? CGRectIntersection(visible, bounds_) : visible;
    const bool moved = shown != visibleArea_;
    visibleArea_ = shown;
    drawContent(shown);
    for (const auto& view : std::vector(subviews_)) {
        view->display(view->fromSuperview(shown), moved);
    }
}

bool UIView::drawsContent() const
{
    return typeid(*this) != typeid(UIView) && typeid(*this) != typeid(UIWindow);
}

void UIView::drawContent(const Rect& visible)
{
    needsDisplay_ = false;
    if (!drawsContent()) {
        return;
    }
    const ViewPicture::Drawn drawn =
        picture_.update(bounds_, visible, [this](const Rect& dirty) { drawRect(dirty); });
    if (!drawn.any()) {
        return;
    }
    // The new pixels must be put together, even when the drawing was asked for while the last
    // frame drew (its damage then showed the stale picture) or the view just came into sight.
    if (drawn.wholeTiles) {
        appearanceChanged_ = true;
    }
    redrawnPart_ = CGRectUnion(redrawnPart_, drawn.parts);
    for (UIView* view = this; view != nullptr; view = view->superview()) {
        view->damageBelow_ = true;
    }
}

// A view that left the window draws again when it is next seen, unless its drawing changes
// state: that one keeps its picture (all but the pixels of blank tiles), so coming back draws
// nothing again.
void UIView::leaveWindowWithPicture()
{
    if (drawingChangesState()) {
        picture_.dropBlankPixels();
        return;
    }
    picture_.release();
    visibleArea_ = {};
    needsDisplay_ = true;
    subtreeChanged_ = true;
}

void UIView::composite(cairo_t* cr, const FrameDamage* damage) const
{
    compositeTree(cr, damage, ViewOcclusion(*this, cr, damage));
}

bool UIView::isComposited(const ViewAppearance& shown, const FrameDamage* damage) const
{
    return !hidden_ && shown.alpha > 0 && (damage == nullptr || damage->meets(shownBox_));
}

void UIView::compositeTree(
    cairo_t* cr, const FrameDamage* damage, const ViewOcclusion& occlusion) const
{
    const ViewAppearance shown = presentation();
    if (!isComposited(shown, damage) || occlusion.hidesTree(*this)) {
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
        occlusion.clipToGroup(cr, *this);
        cairo_push_group(cr);
    }
    // Below a turn the boxes held are not where the pixels land: everything is painted.
    compositeContent(cr, shown.bounds, shown.transform.isIdentity() ? damage : nullptr, occlusion);
    if (translucent) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, shown.alpha);
    }
    cairo_restore(cr);
}

// In the view's area (origin at the top left of what it shows): background, picture, subviews,
// then the border over all of them, as a layer stacks them.
void UIView::compositeContent(cairo_t* cr, const Rect& bounds, const FrameDamage* damage,
    const ViewOcclusion& occlusion) const
{
    const Rect area{0, 0, bounds.width, bounds.height};
    const double radius = layer_.cornerRadius();
    const bool ownPaintShows = !occlusion.hidesOwnPaint(*this);
    if (ownPaintShows && backgroundColor_.alpha > 0 && !coveredByASubview(cr, bounds) &&
        !fillBackgroundFromCoverage(cr, area, radius, backgroundColor_)) {
        addRoundedRect(cr, area, radius);
        setSource(cr, backgroundColor_);
        cairo_fill(cr);
    }
    if (clipsToBounds()) {
        addRoundedRect(cr, area, radius);
        cairo_clip(cr);
    }
    if (ownPaintShows) {
        picture_.composite(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, -bounds.x, -bounds.y);
    for (const auto& view : subviews_) {
        view->compositeTree(cr, damage, occlusion);
    }
    cairo_restore(cr);
    compositeOverlay(cr, area);
    const double border = layer_.borderWidth();
    if (border > 0) {
        const Rect inset{border / 2, border / 2, area.width - border, area.height - border};
        const Color& color = layer_.borderColor();
        if (!strokeBorderFromCoverage(cr, inset, radius - border / 2, border, color)) {
            addRoundedRect(cr, inset, radius - border / 2);
            cairo_set_line_width(cr, border);
            setSource(cr, color);
            cairo_stroke(cr);
        }
    }
}

// Whether a subview paints over every pixel the background would: shown whole and untransformed
// with an opaque, square background whose edges lie on or beyond the pixels the area touches,
// and no rounded cut of this view trimming it. Its fill then overwrites whatever lay beneath.
bool UIView::coveredByASubview(cairo_t* cr, const Rect& bounds) const
{
    if (subviews_.empty() || (clipsToBounds() && layer_.cornerRadius() > 0)) {
        return false;
    }
    // Whole points are whole pixels only at a whole-number scale of the target.
    const DeviceGrid grid = DeviceGrid::of(cr);
    if (!grid.onlyShifts() || !grid.wholeScale()) {
        return false;
    }
    const cairo_matrix_t& m = grid.matrix;
    // In whole points; the subviews' coordinates are the bounds'.
    const PixelBox touched = PixelBox::around({m.x0, m.y0, bounds.width, bounds.height});
    const double contentX = m.x0 - bounds.x;
    const double contentY = m.y0 - bounds.y;
    for (const auto& view : subviews_) {
        const ViewAppearance shown = view->presentation();
        if (view->hidden_ || shown.alpha < 1 || !shown.transform.isIdentity() ||
            view->backgroundColor_.alpha < 1 || view->layer_.cornerRadius() > 0) {
            continue;
        }
        const double left = contentX + shown.center.x - shown.bounds.width / 2;
        const double top = contentY + shown.center.y - shown.bounds.height / 2;
        if (left <= touched.x0 && top <= touched.y0 && left + shown.bounds.width >= touched.x1 &&
            top + shown.bounds.height >= touched.y1) {
            return true;
        }
    }
    return false;
}
