#pragma once

#include "Graphics/Color.h"
#include "Graphics/Geometry.h"
#include "UIKit/CALayer.h"
#include "UIKit/CGAffineTransform.h"
#include "UIKit/FrameDamage.h"
#include "UIKit/UIResponder.h"
#include "UIKit/UIViewAnimation.h"
#include "UIKit/ViewPicture.h"

#include <memory>
#include <vector>

class Surface;
class UIWindow;
class ViewOcclusion;
typedef struct _cairo cairo_t;

enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1 << 0,
    UIViewAutoresizingFlexibleWidth = 1 << 1,
    UIViewAutoresizingFlexibleRightMargin = 1 << 2,
    UIViewAutoresizingFlexibleTopMargin = 1 << 3,
    UIViewAutoresizingFlexibleHeight = 1 << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

// A rectangle of the screen that draws itself (drawRect) and takes touches. Views form a tree:
// a view owns its subviews (std::shared_ptr, created with std::make_shared) and knows its
// superview without owning it; later subviews lie on top of earlier ones.
//
// Geometry: the bounds are the view's own coordinates, the centre is where the middle of the
// bounds sits in the superview, and the transform turns or scales the view about that centre.
// The frame is the upright box of the transformed view in the superview.
//
// Drawing: a view draws into its own picture (ViewPicture) at its first display, after
// setNeedsDisplay and after a size change, and keeps it out of sight; out of the window only a
// view whose drawing changes state keeps it (drawingChangesState), so coming back draws nothing
// again, while the others give it up and draw again when they come back. A view larger than a picture tile draws and keeps only the tiles that can be seen (what
// clipping ancestors, scroll views, hide is not drawn). A frame puts every visible picture
// together, each over its background colour and under its subviews and its layer's border. A
// frame puts together only the pixels that changed: each view remembers the pixels its subtree
// covered, and a view that changed (moved, showed, hid, drew again, changed its look) marks
// where it was and where it is now.
class UIView : public UIResponder, public std::enable_shared_from_this<UIView> {
public:
    explicit UIView(const Rect& frame = {});
    ~UIView() override;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    // Geometry.
    Rect frame() const;
    void setFrame(const Rect& frame);
    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    const CGAffineTransform& transform() const { return transform_; }
    void setTransform(const CGAffineTransform& transform);
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }

    // The tree. A view added elsewhere leaves its old superview first; adding a view to itself
    // or to one of its descendants is refused.
    UIView* superview() const { return superview_; }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    UIWindow* window() const;
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview(const std::shared_ptr<UIView>& view, int index);
    // Without the sibling among the subviews, the view goes on top.
    void insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void bringSubviewToFront(const UIView* view);
    void sendSubviewToBack(const UIView* view);
    void removeFromSuperview();
    bool isDescendantOfView(const UIView* view) const;
    // This view or the first descendant, depth first, with the tag.
    UIView* viewWithTag(int tag);

    // Appearance.
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color);
    bool clipsToBounds() const { return layer_.masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
    CALayer& layer() { return layer_; }
    const CALayer& layer() const { return layer_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Touch handling.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }

    // The deepest visible, touchable view under a point of the bounds, or null: hidden views,
    // nearly transparent ones and those not taking touches hide their whole subtree.
    virtual UIView* hitTest(Point point, const UIEvent* event);
    virtual bool pointInside(Point point, const UIEvent* event) const;

    // Between this view's coordinates and another view's in the same window; a null view is
    // the window (the tree's root).
    Point convertPoint(Point point, const UIView* toView) const;
    Point convertPointFromView(Point point, const UIView* fromView) const;
    Rect convertRect(const Rect& rect, const UIView* toView) const;
    Rect convertRectFromView(const Rect& rect, const UIView* fromView) const;

    // The screen whose root view this is; it comes before the superview in the responder chain.
    void setViewController(UIResponder* controller) { viewController_ = controller; }
    UIResponder* nextResponder() const override;

    // Drawing. setNeedsDisplayInRect redraws only the tiles of the picture the rectangle meets,
    // or, for a view that draws its parts alike, only the whole pixels it touches; the frame
    // then puts together only those. Invalidations made while a frame draws are kept for the
    // next.
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect& rect);
    bool needsDisplay() const { return needsDisplay_; }
    // Draws into the current graphics context, in bounds coordinates, clipped to `rect`: the
    // part of the bounds being drawn (all of it for a view smaller than a picture tile; for a
    // taller one, the visible tiles one at a time). Drawing only what meets `rect` is what
    // keeps a tall view cheap. The base draws nothing.
    virtual void drawRect(const Rect& rect);
    // The picture held, for memory reports and tests.
    const ViewPicture& picture() const { return picture_; }
    // Shows again a picture set aside earlier (a copy of picture()), at the next frame: a tool
    // that draws the screen again only to time it leaves what the screen showed. What the
    // drawing changed in the view stays changed.
    void restorePicture(ViewPicture picture);

    // Layout: layoutSubviews runs before the next drawing after setNeedsLayout or a size change.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size size) const { return size; }
    void sizeToFit();

    // Text entry: one view per window at a time is the first responder, the one typing goes
    // to. Becoming it asks the current one to resign first; a refusal keeps the current one.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    // Tree hooks.
    virtual void didAddSubview(UIView*) {}
    virtual void willRemoveSubview(UIView*) {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}

protected:
    // Whether the view keeps a picture: plain views and windows only show their background
    // and subviews; a container class that draws nothing of its own says so too.
    virtual bool drawsContent() const;
    // Whether the view's drawing changes state that a drawing at another time would undo (it
    // hides a subview the screen showed, takes data, hands items on): such a view keeps its
    // picture out of the window, so it draws only at its first display, after setNeedsDisplay
    // and after a size change. Every other view gives its picture up when it leaves the window.
    virtual bool drawingChangesState() const { return false; }
    // Whether drawing a part of the view, clipped to whole pixels, gives the pixels drawing the
    // whole gives there. Cairo keeps that for texts and for lines and boxes along the axes, but
    // not for slanted or curved edges, which it converts differently under a clip.
    virtual bool drawsPartsAlike() const { return false; }
    // Paints over the subviews (and under the border), in the view's area (origin at the top
    // left of what it shows): what stays put while the content moves, like scroll indicators.
    virtual void compositeOverlay(cairo_t*, const Rect& /*area*/) const {}

public:
    // The frame's passes, run by the window: lays out and draws what was invalidated or came
    // into sight (top down, so subviews a view makes while it draws are drawn in the same
    // frame), then paints the tree into a Cairo context in the superview's coordinates.
    void displayIfNeeded();
    // Adds to `damage` the pixels whose look changed since the last call, in the coordinates of
    // the root's superview (the screen's picture): where each changed view's subtree was and
    // is now. `everything` walks the whole tree, as a full frame does. False when the changes
    // cannot be placed exactly (they lie in a turned or translucent view): the frame must then
    // be put together whole.
    bool collectDamage(FrameDamage& damage, bool everything);
    // With `damage`, paints only the subtrees that meet it; the context is clipped to it.
    void composite(cairo_t* cr, const FrameDamage* damage = nullptr) const;
    // A change that only the next frame's composition shows (position, alpha, layer, order).
    void setNeedsComposite();
    // Whether anything in the tree below has changed since the last frame.
    bool needsFrame() const { return subtreeChanged_ || damageBelow_; }
    // The geometry and alpha drawn now: the model values, or a point on the way to them while
    // an animation tweens.
    ViewAppearance presentation() const;

private:
    friend class ViewOcclusion;

    void attach(const std::shared_ptr<UIView>& view, size_t index);
    void moveSubview(const UIView* view, bool toFront);
    size_t indexOf(const UIView* view) const;
    size_t indexWithout(const UIView* moving, size_t index) const;
    void notifyMovedToWindow();
    void boundsSizeChanged(Size old);
    void autoresize(Size oldSuperSize, Size newSuperSize);
    // From this view's coordinates to the superview's, and back.
    Point toSuperview(Point point) const;
    Point fromSuperview(Point point) const;
    Point toRoot(Point point) const;
    Point fromRoot(Point point) const;
    Rect fromSuperview(const Rect& rect) const;
    // Called before an animatable property changes.
    void willAnimate();
    // The frame pass below the root: `visible` is the part of the bounds that clipping
    // ancestors and the screen leave in sight; `areaMoved` walks subviews whose own flags are
    // clear, because what they show of themselves may have changed.
    void display(const Rect& visible, bool areaMoved);
    void drawContent(const Rect& visible);
    void leaveWindowWithPicture();
    // Marks this view and its ancestors for the next frame pass and damage collection.
    void markBranch();
    void compositeContent(cairo_t* cr, const Rect& bounds, const FrameDamage* damage,
        const ViewOcclusion& occlusion) const;
    bool coveredByASubview(cairo_t* cr, const Rect& bounds) const;
    bool collectDamage(FrameDamage& damage, Point parentOrigin, bool recompute);
    PixelBox redrawnBox(Point parentOrigin, const ViewAppearance& shown) const;
    // The pixels of the picture a view's own area at `origin` can touch.
    static PixelBox areaBox(Point origin, Size size);
    // Whether the composite paints the view at all: shown, and meeting the damage if any.
    bool isComposited(const ViewAppearance& shown, const FrameDamage* damage) const;
    void compositeTree(
        cairo_t* cr, const FrameDamage* damage, const ViewOcclusion& occlusion) const;

    Point center_;
    Rect bounds_;
    CGAffineTransform transform_;
    // Not owned: a view clears its subviews' pointers to it when it goes. A plain pointer, so a
    // view may add subviews while it is being constructed.
    UIView* superview_ = nullptr;
    std::vector<std::shared_ptr<UIView>> subviews_;
    UIResponder* viewController_ = nullptr;
    CALayer layer_{*this};
    Color backgroundColor_ = Color::clear();
    double alpha_ = 1;
    int tag_ = 0;
    unsigned autoresizingMask_ = UIViewAutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool hidden_ = false;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    bool needsDisplay_ = true;
    bool needsLayout_ = true;
    bool subtreeChanged_ = true;
    // Since the damage was last collected: this view's look changed; something below changed.
    bool appearanceChanged_ = true;
    bool damageBelow_ = true;
    // Since the damage was last collected, in bounds coordinates: the part of the picture drawn
    // again while the rest of the view's look stayed.
    Rect redrawnPart_;
    // At the last frame, in the picture's pixels: what the view's own area and its whole
    // subtree covered.
    PixelBox shownArea_;
    PixelBox shownBox_;
    ViewPicture picture_;
    // The visible part of the bounds at the last frame pass.
    Rect visibleArea_;
    std::optional<ViewTween> tween_;
};
