/*
 * Checks how UIView finds the view under a point, converts between coordinate systems, orders and
 * owns its subviews, and resizes them along with their superview. The hit tests build a small tree
 * with known tags, ask the root for the view at a point in the root's coordinates, and compare the
 * tag that comes back. The ordering test reads the tags of the subview list, back to front, as one
 * string. Each test builds its own views, so none depends on what another left behind.
 */
#include "UIKit/UIView.h"

#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::shared_ptr<UIView> makeView(const Rect& frame, int tag)
{
    auto view = std::make_shared<UIView>(frame);
    view->setTag(tag);
    return view;
}

// Gives the tag of the view hit, or -1 for no hit; the tags here start at 0, so -1 can't be
// mistaken for a view.
int hitTag(UIView& root, Point point)
{
    UIView* hit = root.hitTest(point, nullptr);
    return hit == nullptr ? -1 : hit->tag();
}

// The tags are joined without a separator, so the result can be read only while each tag has one
// digit.
std::string order(const UIView& view)
{
    std::string tags;
    for (const auto& sub : view.subviews()) {
        tags += std::to_string(sub->tag());
    }
    return tags;
}

// root 320x480 (tag 0) > panel (1) at 20,20 200x200 > button (2) at 10,10 50x50;
// a hidden view (3), a view that takes no touches (4) and a transparent one (5) over the panel.
struct Tree {
    std::shared_ptr<UIWindow> root = std::make_shared<UIWindow>(Rect{0, 0, 320, 480});
    std::shared_ptr<UIView> panel = makeView({20, 20, 200, 200}, 1);
    std::shared_ptr<UIView> button = makeView({10, 10, 50, 50}, 2);
    std::shared_ptr<UIView> hidden = makeView({100, 100, 50, 50}, 3);
    std::shared_ptr<UIView> inert = makeView({100, 150, 50, 50}, 4);
    std::shared_ptr<UIView> clear = makeView({150, 100, 50, 50}, 5);

    // In window coordinates the panel covers 20 to 220 both ways and the button 30 to 80. The
    // three views that can't be hit are 50x50 squares starting at 120,120 (hidden), 120,170
    // (inert) and 170,120 (clear).
    Tree()
    {
        root->addSubview(panel);
        panel->addSubview(button);
        panel->addSubview(hidden);
        panel->addSubview(inert);
        panel->addSubview(clear);
        hidden->setHidden(true);
        inert->setUserInteractionEnabled(false);
        clear->setAlpha(0);
    }
};

TEST(UIView, HitTestingFindsTheDeepestTouchableView)
{
    Tree tree;
    // The far edge of a frame lies outside it: the button ends at 20 + 10 + 50 = 80, so 79 still
    // hits it and 80 falls to the panel.
    const struct {
        Point point;
        int tag;
    } cases[] = {
        {{35, 35}, 2},    // the button inside the panel
        {{79, 79}, 2},    // its last point
        {{80, 80}, 1},    // just past it: the panel
        {{125, 125}, 1},  // under the hidden view
        {{125, 175}, 1},  // under the view that takes no touches
        {{175, 125}, 1},  // under the transparent view
        {{300, 400}, 0},  // the root itself
        {{-1, 10}, -1},   // outside everything
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hitTag(*tree.root, c.point), c.tag) << c.point.x << "," << c.point.y;
    }
}

TEST(UIView, AViewThatTakesNoTouchesHidesItsSubviews)
{
    Tree tree;
    // The point 35,35 lies on the button, which still takes touches itself. The answer is the
    // window, not the button, because the search doesn't go below a view that is ruled out.
    tree.panel->setUserInteractionEnabled(false);
    EXPECT_EQ(hitTag(*tree.root, {35, 35}), 0);
    // Touches are switched back on so that hiding alone accounts for the second result.
    tree.panel->setUserInteractionEnabled(true);
    tree.panel->setHidden(true);
    EXPECT_EQ(hitTag(*tree.root, {35, 35}), 0);
}

TEST(UIView, SubviewsOutsideTheirSuperviewAreNotHit)
{
    Tree tree;
    // In the window the button now covers 210 to 260 while the panel ends at 220. So 215 is inside
    // both, and 225 is inside the button alone and goes to the window.
    tree.button->setFrame({190, 190, 50, 50});  // sticks out of the panel to 240,240 in the panel
    EXPECT_EQ(hitTag(*tree.root, {215, 215}), 2);
    EXPECT_EQ(hitTag(*tree.root, {225, 225}), 0);
}

TEST(UIView, HitTestingFollowsTransforms)
{
    // A 100x20 bar turned a quarter turn about its centre (150,110) stands 20 wide, 100 high.
    auto root = std::make_shared<UIWindow>(Rect{0, 0, 320, 480});
    auto bar = makeView({100, 100, 100, 20}, 7);
    root->addSubview(bar);
    // The turn leaves the centre in place, so the frame becomes 150 - 10 = 140 and 110 - 50 = 60,
    // with the sides swapped. The point 150,65 is hit only after the turn and 110,110 only before
    // it, which shows that the test uses the transform and not the old frame.
    bar->setTransform(CGAffineTransform::makeRotation(M_PI / 2));
    const Rect frame = bar->frame();
    EXPECT_NEAR(frame.x, 140, 1e-9);
    EXPECT_NEAR(frame.y, 60, 1e-9);
    EXPECT_NEAR(frame.width, 20, 1e-9);
    EXPECT_NEAR(frame.height, 100, 1e-9);
    EXPECT_EQ(hitTag(*root, {150, 65}), 7);
    EXPECT_EQ(hitTag(*root, {110, 110}), 0);
    // Turned clockwise, the bar's left end points up: the point above the centre is its x 5.
    const Point local = bar->convertPointFromView({150, 65}, nullptr);
    // The point is 45 above the centre; turned back, that is 45 to the left of the bar's own
    // centre 50,10, hence 5,10.
    EXPECT_NEAR(local.x, 5, 1e-9);
    EXPECT_NEAR(local.y, 10, 1e-9);
}

TEST(UIView, ConvertsPointsBetweenNestedViewsAndScrolledBounds)
{
    Tree tree;
    // Scrolling by 30 moves the content up: the button's origin lands at x 20 + 10 = 30 and y 20 +
    // 10 - 30 = 0. Between the button and the inert view, both in the panel, the scroll cancels
    // out: 10 - 100 = -90 and 10 - 150 = -140.
    tree.panel->setBounds({0, 30, 200, 200});  // the panel shows its content from y 30
    EXPECT_EQ(tree.button->convertPoint({0, 0}, nullptr), (Point{30, 0}));
    EXPECT_EQ(tree.button->convertPoint({0, 0}, tree.inert.get()), (Point{-90, -140}));
    EXPECT_EQ(tree.root->convertRect({0, 0, 50, 50}, tree.button.get()), (Rect{-30, 0, 50, 50}));
    EXPECT_EQ(tree.button->convertPointFromView({30, 0}, nullptr), (Point{0, 0}));
}

TEST(UIView, KeepsSubviewsInTheirStackingOrder)
{
    auto root = makeView({0, 0, 100, 100}, 9);
    // The frames are empty because only the place in the list matters here.
    auto a = makeView({}, 1);
    auto b = makeView({}, 2);
    auto c = makeView({}, 3);
    auto d = makeView({}, 4);
    root->addSubview(a);
    root->addSubview(b);
    EXPECT_EQ(order(*root), "12");
    root->insertSubviewBelow(c, a.get());
    EXPECT_EQ(order(*root), "312");
    root->insertSubviewAbove(d, c.get());
    EXPECT_EQ(order(*root), "3412");
    root->bringSubviewToFront(c.get());
    EXPECT_EQ(order(*root), "4123");
    root->sendSubviewToBack(b.get());
    EXPECT_EQ(order(*root), "2413");
    // The index counts the list without the moved view: "2413" less the 2 is "413", and place 2
    // there gives "4123". Counting before the removal would give "4213".
    root->insertSubview(b, 2);  // already a subview: only moves
    EXPECT_EQ(order(*root), "4123");
    root->addSubview(a);
    EXPECT_EQ(order(*root), "4231");
    a->removeFromSuperview();
    EXPECT_EQ(order(*root), "423");
    EXPECT_EQ(a->superview(), nullptr);
}

TEST(UIView, MovingAViewTakesItFromItsOldSuperviewAndRefusesCycles)
{
    auto first = makeView({}, 1);
    auto second = makeView({}, 2);
    auto child = makeView({}, 3);
    first->addSubview(child);
    second->addSubview(child);
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_EQ(child->superview(), second.get());
    // A superview keeps its subviews alive, so a ring of views would never be freed, and a walk
    // down the tree would never end. The call has to leave both views as they were, which the
    // lookup by tag below confirms.
    child->addSubview(second);  // second is child's ancestor
    EXPECT_TRUE(child->subviews().empty());
    child->addSubview(child);
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_EQ(second->viewWithTag(3), child.get());
    EXPECT_EQ(second->viewWithTag(8), nullptr);
}

TEST(UIView, ASubviewRemovedFromItsOnlyOwnerGoesAway)
{
    auto root = makeView({}, 1);
    // A weak pointer watches the child without keeping it alive. Once the inner scope ends, the
    // root's list is the one owner left.
    std::weak_ptr<UIView> watched;
    {
        auto child = makeView({}, 2);
        watched = child;
        root->addSubview(child);
    }
    // Stops the test here if the root didn't keep the child, since front() on an empty list is
    // undefined.
    ASSERT_FALSE(watched.expired());
    root->subviews().front()->removeFromSuperview();
    EXPECT_TRUE(watched.expired());
}

TEST(UIView, AutoresizingSharesTheChangeAmongFlexibleParts)
{
    // The root grows by 100 both ways. One flexible part takes the whole change; several share it
    // in proportion to their size. With top margin 20 and bottom margin 30, the top gets 100 * 20
    // / 50 = 40 and ends at 60, where an even split would give 70.
    const struct {
        unsigned mask;
        Rect expected;
    } cases[] = {
        {UIViewAutoresizingNone, {10, 20, 100, 50}},
        {UIViewAutoresizingFlexibleWidth, {10, 20, 200, 50}},
        {UIViewAutoresizingFlexibleLeftMargin, {110, 20, 100, 50}},
        {UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight, {10, 20, 200, 150}},
        {UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin,
            {10, 60, 100, 50}},
    };
    for (const auto& c : cases) {
        // A new pair for each mask, because the resize changes the child's frame and the next case
        // must start from 10,20,100,50.
        auto root = makeView({0, 0, 200, 100}, 0);
        auto child = makeView({10, 20, 100, 50}, 1);
        root->addSubview(child);
        child->setAutoresizingMask(c.mask);
        root->setFrame({0, 0, 300, 200});
        EXPECT_EQ(child->frame(), c.expected) << c.mask;
    }
}

TEST(UIView, AQuarterTurnIsExact)
{
    // In doubles the cosine of M_PI / 2 is about 6e-17 and not 0, so a plain rotation matrix gives
    // points slightly off the axes.
    const CGAffineTransform turn = CGAffineTransform::makeRotation(M_PI / 2);
    EXPECT_EQ(turn.apply(Point{1, 0}), (Point{0, 1}));
    EXPECT_EQ(CGAffineTransform::makeRotation(M_PI).apply(Point{3, 4}), (Point{-3, -4}));
    const CGAffineTransform moved = turn.concat(CGAffineTransform::makeTranslation(10, 0));
    EXPECT_EQ(moved.invert().apply(moved.apply(Point{5, 7})), (Point{5, 7}));
    // A scale by 0 flattens the plane and has no inverse; invert() answers with the identity
    // instead of dividing by a zero determinant.
    EXPECT_EQ(CGAffineTransform::makeScale(0, 1).invert(), CGAffineTransform::identity());
}

}  // namespace
