#include "Graphics/GraphicsContext.h"
#include "Host/HeadlessHost.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/PixelProbe.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

// A frame puts together only where something changed; the picture must be exactly what putting
// the whole window together gives, frame after frame.

namespace {

// Diagonal anti-aliased strokes and a disc in a colour the test can change.
class SketchView : public UIView {
public:
    using UIView::UIView;
    void drawRect(const Rect&) override
    {
        const Rect& rect = bounds();
        GraphicsContext* context = GraphicsContext::current();
        context->setStrokeColor(ink);
        context->setLineWidth(1.5);
        for (double x = rect.x; x < rect.maxX(); x += 23) {
            context->beginPath();
            context->moveTo({x, rect.y});
            context->addLineTo({x + 40, rect.maxY()});
            context->strokePath();
        }
        context->setFillColor(ink);
        context->beginPath();
        context->addArc({rect.x + 60.3, rect.y + 50.6}, 27.4, 0, 2 * M_PI, false);
        context->fillPath();
        if (redrawInBlue) {
            redrawInBlue = false;
            ink = {0.2, 0.2, 0.9, 1};
            setNeedsDisplay();
        }
    }
    Color ink{0.1, 0.6, 0.2, 1};
    // Asks, while drawing, for one more drawing in another ink.
    bool redrawInBlue = false;
};

// Texts over boxes and a frame along the axes, partly off the pixel grid: a view whose parts,
// drawn again alone, come out as the whole drawing has them.
class LabelsView : public UIView {
public:
    using UIView::UIView;
    void drawRect(const Rect&) override
    {
        GraphicsContext* context = GraphicsContext::current();
        const Rect& area = bounds();
        context->setStrokeColor(ink);
        context->setLineWidth(1);
        context->strokeRect({area.x + 0.5, area.y + 1, area.width - 1.3, area.height - 1.5});
        context->setFillColor({0.9, 0.8, 0.2, 0.7});
        context->fillRect({area.x + 10.3, area.y + 12.6, 70.2, 20.7});
        context->setFillColor(ink);
        for (int row = 0; row < 4; ++row) {
            context->drawText("Row " + std::to_string(row) + ": 3012.55",
                {area.x + 2, area.y + 5.5 + 24.3 * row, area.width - 4, 20}, Font::system(14),
                TextAlignment::Right, LineBreakMode::WordWrap);
        }
    }
    Color ink{0.1, 0.3, 0.8, 1};

protected:
    bool drawsPartsAlike() const override { return true; }
};

// A box in its ink when it has one, else nothing at all.
class SometimesInkedView : public UIView {
public:
    using UIView::UIView;
    void drawRect(const Rect&) override
    {
        if (inked) {
            GraphicsContext::current()->setFillColor({0.9, 0.1, 0.1, 1});
            GraphicsContext::current()->fillRect(bounds());
        }
    }
    bool inked = false;

protected:
    bool drawsPartsAlike() const override { return true; }
};

std::shared_ptr<UIView> coloured(const Rect& frame, const Color& color)
{
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(color);
    return view;
}

// The whole window put together over black, as a full frame is, without touching what the
// views remember of the last frame.
Surface wholeComposite(const UIWindow& window)
{
    Surface surface{int(UIScreen::kShortSide), int(UIScreen::kLongSide)};
    cairo_t* cr = cairo_create(surface.cairoSurface());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    window.composite(cr);
    cairo_destroy(cr);
    return surface;
}

// The first pixel where the two differ, as text; empty when they are the same.
std::string firstDifference(const Surface& actual, const Surface& expected)
{
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const Surface::Pixel a = actual.pixel(x, y);
            const Surface::Pixel e = expected.pixel(x, y);
            if (!(a == e)) {
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                    std::to_string(a.red) + "/" + std::to_string(a.green) + "/" +
                    std::to_string(a.blue) + " instead of " + std::to_string(e.red) + "/" +
                    std::to_string(e.green) + "/" + std::to_string(e.blue);
            }
        }
    }
    return {};
}

class DamagedFramesTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIApplication::sharedApplication().setStatusBarHidden(true, false);
        window->setBackgroundColor(Color::white());
        window->makeKeyAndVisible();
        sketch->setBackgroundColor({0.85, 0.85, 0.9, 1});
        window->addSubview(sketch);
        window->addSubview(upright);
        window->addSubview(across);
        clipping->setClipsToBounds(true);
        clipping->addSubview(clippedChild);
        window->addSubview(clipping);
        loose->addSubview(coloured({40, 40, 40, 40}, {0, 0.7, 0, 1}));
        window->addSubview(loose);
        badge->layer().setCornerRadius(8);
        badge->layer().setBorderWidth(2);
        badge->layer().setBorderColor({0, 0, 1, 1});
        window->addSubview(badge);
        shade->setAlpha(0.5);
        window->addSubview(shade);
        labels->setBackgroundColor({0.95, 0.95, 0.85, 1});
        window->addSubview(labels);
        host.render();
    }
    void TearDown() override
    {
        UIViewAnimation::setTweening(false);
        UIKitTest::TearDown();
    }

    void expectEveryFrameWhole(const std::string& step)
    {
        const Surface& partial = host.render();
        const SavePictureOnFailure guard(partial);
        EXPECT_EQ(firstDifference(partial, wholeComposite(*window)), "") << step;
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<SketchView> sketch = std::make_shared<SketchView>(Rect{10.5, 30.25, 260, 200});
    std::shared_ptr<UIView> upright = coloured({99.5, 30, 1, 200}, {1, 0.8, 0, 1});
    std::shared_ptr<UIView> across = coloured({10, 119.5, 260, 1}, {1, 0.8, 0, 1});
    std::shared_ptr<UIView> clipping = coloured({40, 250, 120, 80}, {0, 0, 1, 1});
    std::shared_ptr<UIView> clippedChild = coloured({100, 60, 60, 40}, {1, 0, 0, 1});
    std::shared_ptr<UIView> loose = coloured({200, 260, 50, 50}, {1, 0, 0, 1});
    std::shared_ptr<UIView> badge = coloured({150, 350, 60, 30}, {1, 1, 0, 1});
    std::shared_ptr<UIView> shade = coloured({20, 380, 80, 40}, Color::black());
    std::shared_ptr<LabelsView> labels = std::make_shared<LabelsView>(Rect{170.5, 20.25, 140, 110});
    HeadlessHost host;
};

TEST_F(DamagedFramesTest, EachChangeGivesThePictureOfAWholeFrame)
{
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        // clang-format off
        {"the cross moves", [&] {
            upright->setFrame({179.5, 30, 1, 200});
            across->setFrame({10, 80.5, 260, 1});
        }},
        {"the sketch draws again", [&] {
            sketch->ink = {0.8, 0.1, 0.1, 1};
            sketch->setNeedsDisplay();
        }},
        {"the sketch asks to draw again while drawing", [&] {
            sketch->redrawInBlue = true;
            sketch->setNeedsDisplay();
        }},
        {"which shows in the next frame", [] {}},
        {"a part of the sketch draws again", [&] {
            sketch->ink = {0.9, 0.5, 0.1, 1};
            sketch->setNeedsDisplayInRect({20.5, 40.25, 60.3, 30.6});
        }},
        {"a part of the labels draws again", [&] {
            labels->ink = {0.9, 0.1, 0.1, 1};
            labels->setNeedsDisplayInRect({20.5, 20.25, 60.3, 30.6});
        }},
        {"a view hides", [&] { loose->setHidden(true); }},
        {"it shows again", [&] { loose->setHidden(false); }},
        {"a view moves over others", [&] { loose->setCenter({90, 120}); }},
        {"and off the pixel grid", [&] { loose->setCenter({90.3, 120.7}); }},
        {"a clipped child moves", [&] { clippedChild->setCenter({20, 10}); }},
        {"a background changes", [&] { clipping->setBackgroundColor({0.3, 0.3, 0.3, 1}); }},
        {"a border changes", [&] { badge->layer().setBorderColor({1, 0, 1, 1}); }},
        {"a view comes to the front", [&] { window->bringSubviewToFront(sketch.get()); }},
        {"a view moves over a translucent one", [&] { loose->setCenter({70, 395}); }},
        {"a translucent view fades", [&] { shade->setAlpha(0.3); }},
        {"a view turns", [&] { badge->setTransform(CGAffineTransform::makeRotation(0.4)); }},
        {"a turned view moves", [&] { badge->setCenter({200, 400}); }},
        {"a view goes", [&] { clipping->removeFromSuperview(); }},
        {"the cross moves again", [&] { upright->setFrame({30.5, 30, 1, 200}); }},
        // clang-format on
    };
    for (const auto& step : steps) {
        step.change();
        expectEveryFrameWhole(step.name);
    }
}

// A part drawn again (the tiles it meets, or the whole pixels it touches for a view that draws
// its parts alike) in the same ink leaves every pixel as it was, wherever its edges fall.
TEST_F(DamagedFramesTest, APartDrawnAgainInTheSameInkChangesNoPixel)
{
    const Surface before = wholeComposite(*window);
    for (const Rect part : {Rect{20.5, 40.25, 60.3, 30.6}, Rect{-5, 50, 40, 80},
             Rect{100.7, 0, 100, 12.2}, Rect{30, 28.9, 200, 24.3}, Rect{0, 0, 140, 110}}) {
        sketch->setNeedsDisplayInRect(part);
        labels->setNeedsDisplayInRect(part);
        const Surface& partial = host.render();
        const SavePictureOnFailure guard(partial);
        EXPECT_EQ(firstDifference(partial, before), "")
            << part.x << "," << part.y << " " << part.width << "x" << part.height;
    }
}

// A picture with nothing on it is not put on the screen; whatever is drawn on it later is.
TEST_F(DamagedFramesTest, APictureThatHeldNothingShowsWhatIsDrawnOnItNext)
{
    auto view = std::make_shared<SometimesInkedView>(Rect{200, 420, 100, 50});
    window->addSubview(view);
    const struct {
        const char* name;
        std::function<void()> change;
        bool shown;
    } steps[] = {
        // clang-format off
        {"nothing drawn", [] {}, false},
        {"a part drawn on it", [&] {
            view->inked = true;
            view->setNeedsDisplayInRect({40, 15, 20, 20}); }, true},
        {"nothing drawn again", [&] {
            view->inked = false;
            view->setNeedsDisplay(); }, false},
        {"drawn whole", [&] {
            view->inked = true;
            view->setNeedsDisplay(); }, true},
        // clang-format on
    };
    for (const auto& step : steps) {
        step.change();
        const Surface& frame = host.render();
        const SavePictureOnFailure guard(frame);
        const Surface::Pixel white{255, 255, 255, 255};
        EXPECT_EQ(!(frame.pixel(250, 445) == white), step.shown) << step.name;
        EXPECT_EQ(firstDifference(frame, wholeComposite(*window)), "") << step.name;
    }
}

// Every tween frame and the one after the last are put together whole; later changes are
// damage only again.
TEST_F(DamagedFramesTest, AnAnimationAndWhatFollowsIt)
{
    UIViewAnimation::setTweening(true);
    UIViewAnimation::animate(0.3, [&] { loose->setCenter({60, 100}); });
    for (int frame = 0; frame < 5; ++frame) {
        loop().advance(0.1);
        expectEveryFrameWhole("tween frame " + std::to_string(frame));
    }
    upright->setFrame({150.5, 30, 1, 200});
    expectEveryFrameWhole("after the animation");
}

}  // namespace
