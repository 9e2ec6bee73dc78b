#include "Host/WindowHost.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIWindow.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class Tapped : public UIView {
public:
    using UIView::UIView;
    void touchesEnded(const UITouchSet&, const UIEvent&) override { ++taps; }
    int taps = 0;
};

void push(SDL_Event event) {
    SDL_PushEvent(&event);
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Runs without a display on SDL's dummy video driver unless another is chosen; skipped when
// no driver can open a window.
using WindowHostTest = UIKitTest;

TEST_F(WindowHostTest, TheMouseIsTheFingerFocusIsActivityAndRTurnsTheScreen) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowHost host;
    if (!host.open()) {
        GTEST_SKIP() << "no video device";
    }
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    auto button = std::make_shared<Tapped>(Rect{10, 30, 50, 50});
    window->addSubview(button);
    window->makeKeyAndVisible();
    UIApplication& application = UIApplication::sharedApplication();
    application.becomeActive();

    push(mouse(SDL_MOUSEBUTTONDOWN, 20, 40));
    push(mouse(SDL_MOUSEBUTTONUP, 25, 45));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    push(key);
    host.pump();

    EXPECT_EQ(button->taps, 1);
    EXPECT_EQ(application.applicationState(), UIApplicationState::Inactive);
    EXPECT_TRUE(isLandscape(application.statusBarOrientation()));
    EXPECT_EQ(window->frame(), (Rect{0, 0, 480, 320}));
}

TEST_F(WindowHostTest, TheWheelScrollsTheScrollViewUnderThePointer) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowHost host;
    if (!host.open()) {
        GTEST_SKIP() << "no video device";
    }
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    auto left = std::make_shared<UIScrollView>(Rect{0, 20, 160, 460});
    auto right = std::make_shared<UIScrollView>(Rect{160, 20, 160, 460});
    for (const auto& scroller : {left, right}) {
        scroller->setContentSize({160, 2000});
        window->addSubview(scroller);
    }
    window->makeKeyAndVisible();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 240;
    motion.motion.y = 200;
    push(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -3;   // towards the user: further down the content
    push(wheel);
    host.pump();
    EXPECT_EQ(right->contentOffset().y, 120);
    EXPECT_EQ(left->contentOffset().y, 0);
}

}  // namespace
