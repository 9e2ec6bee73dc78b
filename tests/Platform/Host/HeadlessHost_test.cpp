#include "Host/HeadlessHost.h"

#include "Graphics/GraphicsContext.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIEvent.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/PixelProbe.h"
#include "support/TempDir.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr Surface::Pixel kBlack{0, 0, 0, 255};
constexpr Surface::Pixel kWhite{255, 255, 255, 255};
constexpr Surface::Pixel kRed{255, 0, 0, 255};
constexpr Surface::Pixel kBlue{0, 0, 255, 255};
constexpr Surface::Pixel kYellow{255, 255, 0, 255};

// A view whose drawing is given by the test and counted.
class DrawnView : public UIView {
public:
    using Draw = std::function<void(DrawnView&, const Rect&)>;
    DrawnView(const Rect& frame, Draw draw)
        : UIView(frame)
        , draw_(std::move(draw))
    {
    }
    void drawRect(const Rect& rect) override
    {
        ++draws;
        draw_(*this, rect);
    }
    int draws = 0;

private:
    Draw draw_;
};

std::shared_ptr<UIView> coloured(const Rect& frame, const Color& color)
{
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(color);
    return view;
}

class HeadlessHostTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window->setBackgroundColor(Color::white());
        window->makeKeyAndVisible();
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    HeadlessHost host;
};

TEST_F(HeadlessHostTest, AScreenshotOfASmallTreeMatchesItsProbes)
{
    // A red panel clipping a blue child that sticks out; a half-transparent black square; a
    // drawn view filling its top half yellow, turned by pi so the yellow is at the bottom; a
    // rounded view with a thick blue border.
    auto panel = coloured({20, 40, 100, 50}, {1, 0, 0, 1});
    panel->setClipsToBounds(true);
    panel->addSubview(coloured({80, 10, 100, 20}, {0, 0, 1, 1}));
    window->addSubview(panel);
    auto shade = coloured({150, 40, 40, 40}, Color::black());
    shade->setAlpha(0.5);
    window->addSubview(shade);
    auto arrow =
        std::make_shared<DrawnView>(Rect{20, 120, 60, 40}, [](DrawnView&, const Rect& rect) {
            GraphicsContext* context = GraphicsContext::current();
            context->setFillColor({1, 1, 0, 1});
            context->fillRect({rect.x, rect.y, rect.width, rect.height / 2});
        });
    arrow->setTransform(CGAffineTransform::makeRotation(M_PI));
    window->addSubview(arrow);
    auto rounded = coloured({150, 120, 60, 60}, {1, 0, 0, 1});
    rounded->layer().setCornerRadius(20);
    rounded->layer().setBorderWidth(4);
    rounded->layer().setBorderColor({0, 0, 1, 1});
    window->addSubview(rounded);

    const Surface& picture = host.render();
    const SavePictureOnFailure guard(picture);
    ASSERT_EQ(picture.width(), 320);
    ASSERT_EQ(picture.height(), 480);
    const struct {
        int x, y;
        Surface::Pixel expected;
    } probes[] = {
        {5, 5, kBlack},                   // status bar
        {5, 25, kWhite},                  // window below it
        {25, 45, kRed},                   // panel
        {110, 55, kBlue},                 // child inside the panel
        {125, 55, kWhite},                // child cut off at the panel's edge
        {170, 60, {127, 127, 127, 255}},  // half-transparent black over white
        {50, 125, kWhite},                // turned view: its top half is now empty
        {50, 155, kYellow},               // and its yellow half at the bottom
        {151, 121, kWhite},               // outside the rounded corner
        {152, 150, kBlue},                // border
        {180, 150, kRed},                 // inside the border
    };
    for (const auto& probe : probes) {
        EXPECT_TRUE(pixelNear(picture, probe.x, probe.y, probe.expected, 3));
    }

    TempDir dir;
    HeadlessHost saving(dir.path());
    ASSERT_TRUE(saving.saveScreenshot("tree"));
    const auto read = Surface::readPng(dir.file("tree.png"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(pixelNear(*read, 25, 45, kRed));
}

TEST_F(HeadlessHostTest, TheStatusBarShowsTheNetworkActivityIndicator)
{
    UIApplication& application = UIApplication::sharedApplication();
    host.render();
    EXPECT_TRUE(pixelNear(host.surface(), 12, 5, kBlack, 3));
    application.setNetworkActivityIndicatorVisible(true);
    const Surface& picture = host.render();
    const SavePictureOnFailure guard(picture);
    EXPECT_TRUE(pixelNear(picture, 12, 5, kWhite, 80));         // the top spoke, antialiased
    EXPECT_TRUE(pixelNear(host.surface(), 12, 10, kBlack, 3));  // the hub stays dark
    EXPECT_TRUE(pixelNear(host.surface(), 40, 10, kBlack, 3));
    application.setNetworkActivityIndicatorVisible(false);
    EXPECT_TRUE(pixelNear(host.render(), 12, 5, kBlack, 3));
}

// A window whose opaque background covers the screen paints over the last frame; once it no
// longer covers it (see-through, moved off an edge), what it leaves shows black again, never
// the last frame.
TEST_F(HeadlessHostTest, WhatTheWindowLeavesUncoveredIsBlack)
{
    EXPECT_TRUE(pixelNear(host.render(), 160, 300, kWhite, 0));
    window->setBackgroundColor({1, 1, 1, 0.5f});
    const Surface& seeThrough = host.render();
    const SavePictureOnFailure guard(seeThrough);
    EXPECT_TRUE(pixelNear(seeThrough, 160, 300, {128, 128, 128, 255}, 1));
    window->setBackgroundColor(Color::white());
    window->setFrame({0, 40, 320, 440});
    const Surface& moved = host.render();
    EXPECT_TRUE(pixelNear(moved, 160, 30, kBlack, 0));
    EXPECT_TRUE(pixelNear(moved, 160, 300, kWhite, 0));
}

TEST_F(HeadlessHostTest, OnlyInvalidatedViewsDrawAgain)
{
    auto view = std::make_shared<DrawnView>(Rect{0, 20, 100, 100}, [](DrawnView&, const Rect&) {});
    window->addSubview(view);
    EXPECT_TRUE(host.render().width() > 0);
    EXPECT_EQ(view->draws, 1);
    host.render();
    EXPECT_EQ(view->draws, 1);
    view->setCenter({100, 100});  // moving needs a new frame but not a new drawing
    host.render();
    EXPECT_EQ(view->draws, 1);
    view->setNeedsDisplayInRect({0, 0, 5, 5});
    host.render();
    EXPECT_EQ(view->draws, 2);
    view->setHidden(true);
    view->setNeedsDisplay();
    host.render();
    EXPECT_EQ(view->draws, 2);  // hidden views wait until they are shown
    view->setHidden(false);
    host.render();
    EXPECT_EQ(view->draws, 3);
}

TEST_F(HeadlessHostTest, InvalidationsMadeWhileDrawingWaitForTheNextFrame)
{
    auto view =
        std::make_shared<DrawnView>(Rect{0, 20, 100, 100}, [](DrawnView& self, const Rect&) {
            if (self.draws == 1) {
                self.setNeedsDisplay();
            }
        });
    window->addSubview(view);
    host.render();
    EXPECT_EQ(view->draws, 1);
    EXPECT_TRUE(view->needsDisplay());
    host.render();
    EXPECT_EQ(view->draws, 2);
    host.render();
    EXPECT_EQ(view->draws, 2);
}

TEST_F(HeadlessHostTest, SubviewsMadeWhileDrawingShowInTheSameFrame)
{
    // The view rebuilds its one subview on each drawing, at a place given by the draw count.
    auto view =
        std::make_shared<DrawnView>(Rect{0, 20, 320, 100}, [](DrawnView& self, const Rect&) {
            for (const auto& old : std::vector(self.subviews())) {
                old->removeFromSuperview();
            }
            self.addSubview(coloured({self.draws * 100.0, 0, 50, 50}, {0, 0, 1, 1}));
        });
    window->addSubview(view);
    const Surface& first = host.render();
    EXPECT_TRUE(pixelNear(first, 125, 45, kBlue));
    view->setNeedsDisplay();
    const Surface& second = host.render();
    const SavePictureOnFailure guard(second);
    EXPECT_TRUE(pixelNear(second, 125, 45, kWhite));
    EXPECT_TRUE(pixelNear(second, 225, 45, kBlue));
}

TEST_F(HeadlessHostTest, TurningToLandscapeRendersTheWiderScreen)
{
    window->addSubview(coloured({400, 250, 50, 50}, {1, 0, 0, 1}));
    host.rotate(UIInterfaceOrientation::LandscapeLeft);
    const Surface& picture = host.render();
    ASSERT_EQ(picture.width(), 480);
    ASSERT_EQ(picture.height(), 320);
    EXPECT_TRUE(pixelNear(picture, 420, 270, kRed));
}

// Lays its one subview out to fill its width, and writes down the order of its passes.
class LaidOutView : public UIView {
public:
    using UIView::UIView;
    void layoutSubviews() override
    {
        passes.push_back("layout");
        if (!subviews().empty()) {
            subviews().front()->setFrame({0, 0, bounds().width, 10});
        }
    }
    void drawRect(const Rect&) override { passes.push_back("draw"); }
    std::vector<std::string> passes;
};

TEST_F(HeadlessHostTest, LayoutRunsBeforeDrawingAfterASizeChangeOrARequest)
{
    auto view = std::make_shared<LaidOutView>(Rect{0, 20, 100, 100});
    auto child = std::make_shared<UIView>();
    view->addSubview(child);
    window->addSubview(view);
    host.render();
    EXPECT_EQ(child->frame().width, 100);
    view->setFrame({0, 20, 200, 100});
    host.render();
    EXPECT_EQ(child->frame().width, 200);
    view->setNeedsLayout();
    host.render();
    host.render();
    EXPECT_EQ(
        view->passes, (std::vector<std::string>{"layout", "draw", "layout", "draw", "layout"}));
}

class PinchView : public UIView {
public:
    using UIView::UIView;
    void touchesMoved(const UITouchSet&, const UIEvent& event) override
    {
        const UITouchSet& all = event.allTouches();
        if (all.size() == 2) {
            const Point a = all[0]->locationInView(this);
            const Point b = all[1]->locationInView(this);
            distances.push_back(std::hypot(a.x - b.x, a.y - b.y));
        }
    }
    std::vector<double> distances;
};

TEST_F(HeadlessHostTest, APinchMovesTwoFingersInOneEventAStep)
{
    auto view = std::make_shared<PinchView>(Rect{0, 20, 320, 460});
    view->setMultipleTouchEnabled(true);
    window->addSubview(view);
    host.pinch({160, 240}, 100, 200, 4);
    EXPECT_EQ(view->distances, (std::vector<double>{125, 150, 175, 200}));
    EXPECT_EQ(window->activeTouchCount(), 0);
}

}  // namespace
