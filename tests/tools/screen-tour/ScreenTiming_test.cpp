// The tour saves a step's picture from the draw the phone would make, times the screen drawn
// whole only after it, and leaves what the screen showed: views whose drawing changes what they
// show next show their first drawing in the picture and still in the frame after the timing.

#include "Graphics/GraphicsContext.h"
#include "Host/HeadlessHost.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "screen-tour/DrawTimes.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const Color kChange{1, 0, 0, 1};
const Surface::Pixel kChangePixel{255, 0, 0, 255};
const Color kPlain{0, 0, 1, 1};
const Surface::Pixel kPlainPixel{0, 0, 255, 255};

void fill(const Rect& rect, const Color& color)
{
    GraphicsContext::current()->setFillColor(color);
    GraphicsContext::current()->fillRect(rect);
}

// Paints a change at the drawing after it and no more at the next, as a panel emptied for the
// next security draws empty once.
class ChangeDrawnOnceView : public UIView {
public:
    using UIView::UIView;
    int draws = 0;
    void change()
    {
        changeDue_ = true;
        setNeedsDisplay();
    }
    void drawRect(const Rect& rect) override
    {
        ++draws;
        fill(rect, changeDue_ ? kChange : kPlain);
        changeDue_ = false;
    }

private:
    bool changeDue_ = false;
};

// Hides its arrow, a subview shown after a price change, whenever it draws, as the quote bar does.
class ArrowBarView : public UIView {
public:
    explicit ArrowBarView(const Rect& frame)
        : UIView(frame)
    {
        arrow_->setBackgroundColor(kChange);
        arrow_->setHidden(true);
        addSubview(arrow_);
    }
    void showArrow() { arrow_->setHidden(false); }
    void drawRect(const Rect& rect) override
    {
        fill(rect, kPlain);
        arrow_->setHidden(true);
    }

private:
    std::shared_ptr<UIView> arrow_ = std::make_shared<UIView>(Rect{0, 0, 40, 40});
};

class ScreenTimingTest : public UIKitTest {
protected:
    HeadlessHost host{::testing::TempDir()};
};

}  // namespace

TEST_F(ScreenTimingTest, ThePictureShowsTheFirstDrawingAndTheTimingLeavesIt)
{
    const auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    const auto changed = std::make_shared<ChangeDrawnOnceView>(Rect{10, 40, 100, 100});
    const auto unchanged = std::make_shared<ChangeDrawnOnceView>(Rect{150, 40, 100, 100});
    const auto bar = std::make_shared<ArrowBarView>(Rect{10, 200, 100, 40});
    window->addSubview(changed);
    window->addSubview(unchanged);
    window->addSubview(bar);
    window->makeKeyAndVisible();
    host.render();
    changed->change();
    bar->showArrow();

    // Where each view shows its change or its arrow.
    const struct {
        const char* view;
        Point at;
        Surface::Pixel shown;
    } probes[] = {
        {"the view drawn after its change", {50, 80}, kChangePixel},
        {"the view drawn before", {200, 80}, kPlainPixel},
        {"the arrow over its bar", {20, 210}, kChangePixel},
    };
    ScreenTiming timing(host);
    for (const auto& probe : probes) {
        EXPECT_EQ(host.surface().pixel(int(probe.at.x), int(probe.at.y)), probe.shown)
            << "the picture: " << probe.view;
    }
    const ScreenTiming::Costs costs = timing.time();
    host.render();
    for (const auto& probe : probes) {
        EXPECT_EQ(host.surface().pixel(int(probe.at.x), int(probe.at.y)), probe.shown)
            << "the frame after the timing: " << probe.view;
    }
    // Each view drawn once by the first full draw (at the picture or after it), then three times.
    EXPECT_EQ(changed->draws, 1 + 1 + 3);
    EXPECT_EQ(unchanged->draws, 1 + 1 + 3);
    EXPECT_GT(costs.first.milliseconds, 0);
    EXPECT_GT(costs.again.milliseconds, 0);
}
