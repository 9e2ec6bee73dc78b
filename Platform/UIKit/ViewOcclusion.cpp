/*
 * Works out which views a composite can skip because an opaque background painted later covers all
 * their pixels. The constructor walks the tree once with note, which numbers the paint steps and
 * records what each view may touch and what opaque ones surely fill. The records are compared
 * after the walk, since a cover comes later than what it hides. The answers are keyed by view
 * address and own nothing, so they hold just for the tree as it was walked. On a small target or
 * one off the pixel grid the lists stay empty and nothing is skipped.
 */
#include "UIKit/ViewOcclusion.h"

#include "Graphics/DeviceGrid.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <cairo.h>

namespace {

// Whole points are whole pixels only at a whole-number scale of the target.
bool placesOnWholePixels(const DeviceGrid& grid)
{
    return grid.onlyShifts() && grid.shiftsByWholePoints() && grid.wholeScale() &&
        grid.offsetByWholePoints();
}

// A shift by 3 passes and one by 2.5 does not, as it could leave edges between pixels; a mirrored
// view fails as well.
bool movesByWholePoints(const CGAffineTransform& t)
{
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && DeviceGrid::isWholeNumber(t.tx) &&
        DeviceGrid::isWholeNumber(t.ty);
}

}  // namespace

ViewOcclusion::ViewOcclusion(const UIView& root, cairo_t* cr, const FrameDamage* damage)
{
    const DeviceGrid grid = DeviceGrid::of(cr);
    if (!placesOnWholePixels(grid)) {
        return;
    }
    const cairo_matrix_t& m = grid.matrix;
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    // The clip extents come in the context's own coordinates, so its shift is added: a clip from
    // 10 to 50 under a shift of 100 becomes 110 to 150.
    target_ = PixelBox::around({m.x0 + left, m.y0 + top, right - left, bottom - top});
    // Walking the tree once more costs about what putting this many pixels together does: a
    // smaller target (a cursor line, a changed text) cannot win it back.
    constexpr long kPixelsOfAWalk = 8192;
    const long pixels = long(target_.x1 - target_.x0) * long(target_.y1 - target_.y0);
    // A target of 100 by 80 has 8000 pixels and is not walked; 128 by 64 has exactly 8192 and is.
    if (target_ == PixelBox::everything() || pixels < kPixelsOfAWalk) {
        return;
    }
    note(root, {m.x0, m.y0}, PixelBox::everything(), true, damage);
    for (const Painted& painted : painted_) {
        // The whole tree needs a cover after its last step, its own paint just one after its
        // first. A box outside the target becomes empty and counts as covered.
        if (coveredAfter(painted.lastStep, painted.treeBox.intersectedWith(target_))) {
            hiddenTrees_.push_back(painted.view);
        } else if (coveredAfter(painted.ownStep, painted.ownBox.intersectedWith(target_))) {
            hiddenOwnPaints_.push_back(painted.view);
        }
    }
    std::sort(hiddenTrees_.begin(), hiddenTrees_.end());
    std::sort(hiddenOwnPaints_.begin(), hiddenOwnPaints_.end());
    std::sort(groupBoxes_.begin(), groupBoxes_.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
}

bool ViewOcclusion::hidesTree(const UIView& view) const
{
    return holds(hiddenTrees_, view);
}

bool ViewOcclusion::hidesOwnPaint(const UIView& view) const
{
    return holds(hiddenOwnPaints_, view);
}

void ViewOcclusion::clipToGroup(cairo_t* cr, const UIView& view) const
{
    const auto found = std::lower_bound(groupBoxes_.begin(), groupBoxes_.end(), &view,
        [](const auto& entry, const UIView* key) { return entry.first < key; });
    // Opaque views and turned or scaled ones have no entry, and the clip stays as it was.
    if (found == groupBoxes_.end() || found->first != &view) {
        return;
    }
    // The boxes are in the target's points, with no transform.
    const PixelBox& box = found->second;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    cairo_clip(cr);
    // Cairo keeps the clip when the matrix changes, so it lasts until the caller restores the
    // context.
    cairo_set_matrix(cr, &matrix);
}

bool ViewOcclusion::holds(const std::vector<const UIView*>& views, const UIView& view)
{
    return std::binary_search(views.begin(), views.end(), &view);
}

// Steps are counted in the composite's order: a view's own paint, its subtrees, its overlay and
// border. A turned or scaled subtree may touch any pixel and covers none.
PixelBox ViewOcclusion::note(const UIView& view, Point parentOrigin, const PixelBox& clip,
    bool canCover, const FrameDamage* damage)
{
    const ViewAppearance shown = view.presentation();
    if (!view.isComposited(shown, damage)) {
        return {};
    }
    const int ownStep = steps_++;
    // Its subviews are not visited and get no records. With boxes this large, the view is skipped
    // only when one cover fills the whole target.
    if (!movesByWholePoints(shown.transform)) {
        const int lastStep = steps_++;
        painted_.push_back(
            {&view, ownStep, PixelBox::everything(), lastStep, PixelBox::everything()});
        return PixelBox::everything();
    }
    // With the parent at 0, a center of 60, a width of 100 and a shift of 5, the left edge is 15.
    const Point origin{
        parentOrigin.x + shown.center.x + shown.transform.tx - shown.bounds.width / 2,
        parentOrigin.y + shown.center.y + shown.transform.ty - shown.bounds.height / 2};
    const Rect area{origin.x, origin.y, shown.bounds.width, shown.bounds.height};
    const PixelBox ownBox = UIView::areaBox(origin, area.size());
    const bool rounded = view.layer_.cornerRadius() > 0;
    if (canCover && shown.alpha >= 1 && view.backgroundColor_.alpha >= 1 && !rounded) {
        const PixelBox cover =
            PixelBox::within(area).intersectedWith(clip).intersectedWith(target_);
        if (!cover.isEmpty()) {
            covers_.push_back({ownStep, cover});
        }
    }
    const bool clips = view.clipsToBounds();
    const PixelBox innerClip = clips ? clip.intersectedWith(PixelBox::within(area)) : clip;
    // Subviews of a fading view let what lies below shine through, and a rounded clip cuts their
    // corners, so neither may cover.
    const bool innerCanCover = canCover && shown.alpha >= 1 && !(clips && rounded);
    // Bounds that start at y 30 put the content 30 points higher, as in a scrolled view.
    const Point contentOrigin{origin.x - shown.bounds.x, origin.y - shown.bounds.y};
    // The composite stops weighing the damage below a transform.
    const FrameDamage* innerDamage = shown.transform.isIdentity() ? damage : nullptr;
    PixelBox treeBox = ownBox;
    for (const auto& subview : view.subviews_) {
        treeBox = treeBox.unitedWith(
            note(*subview, contentOrigin, innerClip, innerCanCover, innerDamage));
    }
    if (clips) {
        treeBox = treeBox.intersectedWith(ownBox);
    }
    // Counted after the subviews because the overlay and border go over them: a subview can hide
    // its parent's own paint but not the parent's whole tree.
    const int lastStep = steps_++;
    painted_.push_back({&view, ownStep, ownBox, lastStep, treeBox});
    if (shown.alpha < 1) {
        groupBoxes_.emplace_back(&view, treeBox.intersectedWith(target_));
    }
    return treeBox;
}

bool ViewOcclusion::coveredAfter(int step, const PixelBox& box) const
{
    if (box.isEmpty()) {
        return true;
    }
    // Covers were added in rising step order, so the search from the end can stop at the first one
    // not later than the step. One cover must enclose the box alone; two halves side by side do
    // not count.
    for (auto cover = covers_.rbegin(); cover != covers_.rend() && cover->step > step; ++cover) {
        if (cover->box.encloses(box)) {
            return true;
        }
    }
    return false;
}
