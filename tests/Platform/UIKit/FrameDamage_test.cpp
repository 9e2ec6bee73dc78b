/*
 * Checks which pixels count as changed when views move, hide or redraw. The fixture builds a small
 * view tree and collects once to settle it; a test then changes a view and collects into a fresh
 * FrameDamage. The result of collectDamage tells whether the changes could be placed exactly. The
 * remaining tests use PixelBox and FrameDamage directly, without views.
 */
#include "UIKit/FrameDamage.h"

#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace {

std::shared_ptr<UIView> coloured(const Rect& frame)
{
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor({1, 0, 0, 1});
    return view;
}

// Boxes are half open, x1 and y1 lying just outside, so this one holds a single pixel.
PixelBox pixelAt(int x, int y)
{
    return {x, y, x + 1, y + 1};
}

TEST(PixelBoxTest, TakesEveryPixelARectangleTouches)
{
    // Lower edges round down and upper edges round up: x from 10.5 to 11.5 gives 10 to 12.
    // Coordinates that are not a number or are far too large for an int give the box of
    // everything, so that no change is missed.
    const struct {
        Rect rect;
        PixelBox expected;
    } cases[] = {
        {{10, 20, 30, 40}, {10, 20, 40, 60}},
        {{10.5, 20.25, 1, 0.5}, {10, 20, 12, 21}},
        {{50, 50, -10, -5}, {40, 45, 50, 50}},  // a negative size reaches back
        {{0, 0, std::numeric_limits<double>::quiet_NaN(), 1}, PixelBox::everything()},
        {{-1e300, 0, 1, 1}, PixelBox::everything()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PixelBox::around(c.rect), c.expected) << c.rect.x << "," << c.rect.width;
    }
}

class FrameDamageTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window->addSubview(line);
        parent->addSubview(child);
        window->addSubview(parent);
        window->addSubview(drawn);
        // This takes in the newly built tree and is then dropped, so each test sees just the
        // changes it makes itself.
        FrameDamage settle(window->bounds().size());
        window->collectDamage(settle, true);
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    // One point wide but placed half way across a pixel, so it touches both columns 99 and 100.
    std::shared_ptr<UIView> line = coloured({99.5, 0, 1, 200});
    std::shared_ptr<UIView> parent = coloured({20, 300, 50, 50});
    std::shared_ptr<UIView> child = coloured({40, 40, 30, 30});  // reaches out of its parent
    std::shared_ptr<UIView> drawn = coloured({200, 300, 80, 80});
};

// Where a changed view was and is now is damaged, pixels that only its old and new places
// share with nothing else stay untouched.
TEST_F(FrameDamageTest, AChangeDamagesWhereTheViewWasAndIsNow)
{
    // The cases run in order on the same views, and later ones build on earlier ones. The parent's
    // move puts its origin at (20, 75) and the child at (60, 115). The last case therefore expects
    // damage at the child's old pixel (85, 140) and at (16, 71), inside its new place from (15,
    // 70) to (45, 100).
    const struct {
        const char* name;
        std::function<void()> change;
        std::vector<PixelBox> damaged, untouched;
    } cases[] = {
        // clang-format off
        {"a line moves", [&] { line->setFrame({199.5, 0, 1, 200}); },
            {pixelAt(99, 10), pixelAt(100, 190), pixelAt(199, 10), pixelAt(200, 10)},
            {pixelAt(97, 10), pixelAt(150, 10), pixelAt(202, 10), pixelAt(100, 202)}},
        {"a view draws again", [&] { drawn->setNeedsDisplay(); },
            {pixelAt(200, 300), pixelAt(279, 379)},
            {pixelAt(199, 300), pixelAt(240, 380)}},
        {"a view hides", [&] { drawn->setHidden(true); },
            {pixelAt(240, 340)},
            {pixelAt(100, 10), pixelAt(40, 320)}},
        {"a shown view is shown again", [&] { parent->setHidden(false); },
            {},
            {pixelAt(40, 320), pixelAt(85, 365)}},
        {"a parent moves with a child reaching out", [&] { parent->setCenter({45, 100}); },
            {pixelAt(20, 300), pixelAt(85, 365), pixelAt(20, 75), pixelAt(85, 140)},
            {pixelAt(150, 200), pixelAt(240, 340)}},
        {"the child moves inside its parent", [&] { child->setCenter({10, 10}); },
            {pixelAt(85, 140), pixelAt(16, 71)},
            {pixelAt(50, 110), pixelAt(240, 340)}},
        // clang-format on
    };
    for (const auto& c : cases) {
        c.change();
        FrameDamage damage(window->bounds().size());
        EXPECT_TRUE(window->collectDamage(damage, false)) << c.name;
        for (const PixelBox& box : c.damaged) {
            EXPECT_TRUE(damage.meets(box)) << c.name << " at " << box.x0 << "," << box.y0;
        }
        for (const PixelBox& box : c.untouched) {
            EXPECT_FALSE(damage.meets(box)) << c.name << " at " << box.x0 << "," << box.y0;
        }
        // A second collection with no change in between must find nothing, which shows that the
        // first one took over the views' new state.
        FrameDamage nothingMore(window->bounds().size());
        window->collectDamage(nothingMore, false);
        EXPECT_TRUE(nothingMore.isEmpty()) << c.name;
    }
}

// Changes in a turned or see-through view cannot be placed pixel for pixel.
TEST_F(FrameDamageTest, ChangesBelowATurnOrInATranslucentViewAreUnsure)
{
    parent->setAlpha(0.5);
    FrameDamage faded(window->bounds().size());
    EXPECT_FALSE(window->collectDamage(faded, false));
    // The parent is opaque again before it is turned, so the next result comes from the rotation
    // and not from the alpha.
    parent->setAlpha(1);
    parent->setTransform(CGAffineTransform::makeRotation(0.3));
    FrameDamage turned(window->bounds().size());
    EXPECT_FALSE(window->collectDamage(turned, false));
    // The child itself is not turned, but its parent still is, and that is enough to make its
    // change unsure.
    child->setCenter({10, 10});
    FrameDamage below(window->bounds().size());
    EXPECT_FALSE(window->collectDamage(below, false));
    FrameDamage elsewhere(window->bounds().size());
    // The line lies outside the turned parent, so its change can be placed although the parent
    // stays turned.
    line->setHidden(true);
    EXPECT_TRUE(window->collectDamage(elsewhere, false));
}

// A cursor's cross and the strips it updates: the pieces a region cuts the cross's upright
// line into come back as one box, while boxes far apart stay apart.
TEST(FrameDamageBoxes, PiecesCloseTogetherComeBackAsOneBox)
{
    // The horizontal line crosses the upright at rows 101 to 105. Cut there, the upright falls
    // into rows 19 to 101 and 105 to 449, which would make four boxes with the strip; three are
    // expected because the two pieces are joined again.
    const PixelBox upright{76, 19, 83, 449};
    const PixelBox across{24, 101, 320, 105};
    const PixelBox strip{0, 449, 320, 480};
    FrameDamage damage({320, 480});
    for (const PixelBox& box : {upright, across, strip}) {
        damage.add(box);
    }
    const std::vector<PixelBox> boxes = damage.boxes(12);
    EXPECT_EQ(boxes.size(), 3u);
    const auto covered = [&](int x, int y) {
        return std::any_of(boxes.begin(), boxes.end(),
            [&](const PixelBox& box) { return !box.intersectedWith(pixelAt(x, y)).isEmpty(); });
    };
    // Joining must not lose a pixel of what was added. ASSERT_TRUE ends the test at the first gap
    // instead of reporting thousands.
    for (const PixelBox& box : {upright, across, strip}) {
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                ASSERT_TRUE(covered(x, y)) << x << "," << y;
            }
        }
    }
    // Both points lie between the shapes. One box around everything added would cover them, so
    // this catches joining too much.
    EXPECT_FALSE(covered(30, 50));
    EXPECT_FALSE(covered(200, 300));
}

}  // namespace
