#pragma once

// Full frames of a 320x480 key window: every view of the tree invalidated, then the frame drawn
// and put together, as when a screen comes back or turns. Header-only: each benchmark program
// is one source file.

#include "Foundation/RunLoop.h"
#include "Host/FrameRenderer.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <memory>

// The shared application started anew on the manual clock, with a black key window.
class FrameWindow {
public:
    FrameWindow()
    {
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        UIApplication::sharedApplication().reset();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->setBackgroundColor(Color::black());
        window->makeKeyAndVisible();
    }
    ~FrameWindow()
    {
        window.reset();
        UIApplication::sharedApplication().reset();
    }
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    std::shared_ptr<UIWindow> window;
};

inline void invalidateTree(UIView& view)
{
    view.setNeedsDisplay();
    for (const auto& subview : view.subviews()) {
        invalidateTree(*subview);
    }
}

// One full frame of the window per iteration, after a first frame that settles the tree.
inline void measureFullFrames(benchmark::State& state, UIWindow& window)
{
    FrameRenderer renderer;
    renderer.render();
    for (auto _ : state) {
        invalidateTree(window);
        renderer.render();
        benchmark::DoNotOptimize(renderer.surface().pixel(160, 240));
    }
}
