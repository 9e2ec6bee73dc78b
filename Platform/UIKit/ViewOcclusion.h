#pragma once

#include "Graphics/Geometry.h"
#include "UIKit/FrameDamage.h"

#include <utility>
#include <vector>

class UIView;
typedef struct _cairo cairo_t;

// What a composite of a view tree may leave out because an opaque view painted later covers
// every pixel of it: a view's own paint (background and picture) or its whole subtree. A view
// covers with its background: shown at alpha 1 in an opaque colour with square corners, not
// turned or scaled (a move by whole points is fine), under no ancestor that turns, scales,
// fades or rounds it; it covers only the whole pixels inside its area and inside every clipping
// ancestor's. What it covers is weighed against what the rest can touch, in whole pixels, so
// painting the rest gives the pixels painting everything gives. Only at a whole-number scale of
// the target and a context moved by whole points; otherwise nothing is left out.
class ViewOcclusion {
public:
    // The tree of `root` as its composite paints it into `cr` (its transform and clip as they
    // are now) with `damage`.
    ViewOcclusion(const UIView& root, cairo_t* cr, const FrameDamage* damage);

    bool hidesTree(const UIView& view) const;
    bool hidesOwnPaint(const UIView& view) const;
    // Clips `cr` to the whole pixels a translucent view's subtree can touch, where they are
    // known, so that the group it is put together in is no larger: outside them the group is
    // clear, and painting clear with any alpha changes nothing.
    void clipToGroup(cairo_t* cr, const UIView& view) const;

private:
    // A view as painted: its own paint at one step, its overlay and border at the last step of
    // its subtree; the pixels of each.
    struct Painted {
        const UIView* view;
        int ownStep;
        PixelBox ownBox;
        int lastStep;
        PixelBox treeBox;
    };
    // The whole pixels a covering view's background fills at its step.
    struct Cover {
        int step;
        PixelBox box;
    };

    // Returns the pixels the subtree can touch; `clip` is what clipping ancestors leave whole,
    // `canCover` false below a view that turns, fades or rounds its subviews.
    PixelBox note(const UIView& view, Point parentOrigin, const PixelBox& clip, bool canCover,
        const FrameDamage* damage);
    bool coveredAfter(int step, const PixelBox& box) const;
    static bool holds(const std::vector<const UIView*>& views, const UIView& view);

    // The pixels the composite can change.
    PixelBox target_;
    int steps_ = 0;
    std::vector<Painted> painted_;
    std::vector<Cover> covers_;
    // Sorted, for lookups while painting.
    std::vector<const UIView*> hiddenTrees_;
    std::vector<const UIView*> hiddenOwnPaints_;
    std::vector<std::pair<const UIView*, PixelBox>> groupBoxes_;
};
