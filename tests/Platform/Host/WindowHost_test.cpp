#include "Host/WindowHost.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIWindow.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

class Tapped : public UIView {
public:
    using UIView::UIView;
    void touchesEnded(const UITouchSet&, const UIEvent&) override { ++taps; }
    int taps = 0;
};

void push(SDL_Event event)
{
    SDL_PushEvent(&event);
}

SDL_Event mouse(Uint32 type, int x, int y)
{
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

TEST_F(WindowHostTest, TheMouseIsTheFingerFocusIsActivityAndRTurnsTheScreen)
{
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

TEST_F(WindowHostTest, TheWheelScrollsTheScrollViewUnderThePointer)
{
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
    wheel.wheel.y = -3;  // towards the user: further down the content
    push(wheel);
    host.pump();
    EXPECT_EQ(right->contentOffset().y, 120);
    EXPECT_EQ(left->contentOffset().y, 0);
}

SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event text(Uint32 type, const char* utf8)
{
    SDL_Event event{};
    event.type = type;
    char* target = type == SDL_TEXTINPUT ? event.text.text : event.edit.text;
    SDL_strlcpy(target, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    return event;
}

TEST_F(WindowHostTest, TheKeyboardTypesLatinAndComposedChineseIntoTheFirstResponder)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowHost host;
    if (!host.open()) {
        GTEST_SKIP() << "no video device";
    }
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::vector<std::shared_ptr<UITextField>> fields;
    for (int i = 0; i < 2; ++i) {
        fields.push_back(std::make_shared<UITextField>(Rect{10, 40 + 40.0 * i, 300, 30}));
        window->addSubview(fields.back());
    }
    window->makeKeyAndVisible();
    ASSERT_TRUE(fields[0]->becomeFirstResponder());

    push(text(SDL_TEXTINPUT, "r"));
    push(keyDown(SDLK_r));
    push(text(SDL_TEXTEDITING, "qihuo"));
    host.pump();
    EXPECT_EQ(fields[0]->markedText(), "qihuo");
    push(text(SDL_TEXTINPUT, "期货"));
    push(keyDown(SDLK_LEFT));
    push(keyDown(SDLK_BACKSPACE));
    push(keyDown(SDLK_TAB));
    push(text(SDL_TEXTINPUT, "IF1203"));
    host.pump();

    EXPECT_EQ(fields[0]->text(), "r货");
    EXPECT_EQ(fields[0]->markedText(), "");
    EXPECT_EQ(fields[1]->text(), "IF1203");
    EXPECT_TRUE(fields[1]->isFirstResponder());
    // R typed a letter and did not turn the screen.
    EXPECT_FALSE(isLandscape(UIApplication::sharedApplication().statusBarOrientation()));
}

// With a display that cannot be opened SDL falls back to a driver that draws into memory, where
// nobody would see the application; the host opens no window then, and says why.
TEST_F(WindowHostTest, ADisplayThatCannotBeOpenedOpensNoWindow)
{
    const ScopedEnv driverNamed("SDL_VIDEODRIVER", std::nullopt);
    const ScopedEnv display("DISPLAY", ":9876");
    const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    const LogCapture log;
    WindowHost host;
    if (host.open()) {
        const std::string chosen = SDL_GetCurrentVideoDriver();
        EXPECT_NE(chosen, "offscreen");
        EXPECT_NE(chosen, "dummy");
        return;
    }
    EXPECT_TRUE(log.contains("window: no display could be opened (DISPLAY=:9876)") ||
        log.contains("window: no video device"));
}

TEST_F(WindowHostTest, TheScreenSaverStaysOffWhileTheIdleTimerIsDisabled)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowHost host;
    if (!host.open()) {
        GTEST_SKIP() << "no video device";
    }
    UIApplication& application = UIApplication::sharedApplication();
    application.setIdleTimerDisabled(true);
    host.pump();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    application.setIdleTimerDisabled(false);
    host.pump();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
