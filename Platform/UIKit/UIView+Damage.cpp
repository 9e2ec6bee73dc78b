#include "UIKit/UIView.h"

#include "UIKit/UIGeometry.h"

#include <cmath>

// Its background, border and overlay, and its picture, whose tiles are whole pixels wide and,
// placed off the pixel grid, are filtered over one neighbouring pixel on each side.
PixelBox UIView::areaBox(Point origin, Size size)
{
    PixelBox box =
        PixelBox::around({origin.x, origin.y, std::ceil(size.width), std::ceil(size.height)});
    if (!box.isEmpty() && (origin.x != std::floor(origin.x) || origin.y != std::floor(origin.y))) {
        box = {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
    }
    return box;
}

// Where the part of the picture drawn again lands; the whole plane under a turn.
PixelBox UIView::redrawnBox(Point parentOrigin, const ViewAppearance& shown) const
{
    if (!shown.transform.isIdentity()) {
        return PixelBox::everything();
    }
    const Point origin{parentOrigin.x + shown.center.x - shown.bounds.width / 2,
        parentOrigin.y + shown.center.y - shown.bounds.height / 2};
    const Point corner{
        origin.x + redrawnPart_.x - shown.bounds.x, origin.y + redrawnPart_.y - shown.bounds.y};
    return areaBox(corner, redrawnPart_.size()).intersectedWith(shownArea_);
}

bool UIView::collectDamage(FrameDamage& damage, bool everything)
{
    return collectDamage(damage, Point{0, 0}, everything);
}

// Only marked views are walked, unless `recompute` says the boxes below must be worked out
// again (an ancestor moved, changed or showed again). A view whose own look changed or whose
// area moved damages its subtree's old and new boxes; views below that merely follow it add
// nothing more.
bool UIView::collectDamage(FrameDamage& damage, Point parentOrigin, bool recompute)
{
    if (!recompute && !damageBelow_) {
        return true;
    }
    const bool changed = appearanceChanged_;
    appearanceChanged_ = false;
    damageBelow_ = false;
    const PixelBox wasArea = shownArea_;
    const PixelBox wasBox = shownBox_;
    const ViewAppearance shown = presentation();
    bool exact = true;
    if (hidden_ || shown.alpha <= 0) {
        shownArea_ = {};
        shownBox_ = {};
    } else if (!shown.transform.isIdentity()) {
        // Where a turned subtree lands is not worked out: it may be anywhere.
        shownArea_ = PixelBox::everything();
        shownBox_ = PixelBox::everything();
        exact = false;
    } else {
        // A translucent view is put together as a group over what lies beneath.
        exact = shown.alpha >= 1;
        const Point origin{parentOrigin.x + shown.center.x - shown.bounds.width / 2,
            parentOrigin.y + shown.center.y - shown.bounds.height / 2};
        shownArea_ = areaBox(origin, shown.bounds.size());
        const bool moved = shownArea_ != wasArea;
        const Point contentOrigin{origin.x - shown.bounds.x, origin.y - shown.bounds.y};
        PixelBox box = shownArea_;
        for (const auto& view : subviews_) {
            exact =
                view->collectDamage(damage, contentOrigin, recompute || changed || moved) && exact;
            box = box.unitedWith(view->shownBox_);
        }
        shownBox_ = clipsToBounds() ? box.intersectedWith(shownArea_) : box;
    }
    if (changed || shownArea_ != wasArea) {
        damage.add(wasBox);
        damage.add(shownBox_);
    } else if (!CGRectIsEmpty(redrawnPart_)) {
        damage.add(redrawnBox(parentOrigin, shown));
    }
    redrawnPart_ = {};
    return exact;
}
