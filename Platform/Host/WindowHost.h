#pragma once

#include "Host/FrameRenderer.h"
#include "Host/WindowViewport.h"
#include "Foundation/RunLoop.h"
#include "UIKit/UITouch.h"

#include <memory>

class UIView;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

// Shows the application in a desktop window through SDL2: the same picture the headless host
// renders, drawn at the window's size (the window is resizable; the picture keeps the screen's
// shape, centred between black bars, and is drawn again at each size, never stretched). The
// left mouse button is the finger (so drags and flicks scroll), the wheel scrolls the scroll
// view under the pointer and, at a list's end, pulls it past the end as a finger would (which
// turns a paged list's page); Ctrl with the wheel, and a touchpad's pinch, pinch two fingers
// apart or together under the pointer (which zooms a chart). The window's focus is becoming and
// resigning active, R turns the screen between upright and landscape, closing the window
// terminates. While a field takes text the physical keyboard types into it instead: text as the
// desktop's input method composes it (Chinese included; its candidate box at the field),
// backspace, return, tab to the next field, the arrows and paste. The title and icon are the
// bundle's. The screen saver stays off while the application disables its idle timer. Addresses
// the application opens go to the desktop's opener. Animations tween.
class WindowHost {
public:
    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window at `scale` window pixels a point (0: from the display's dots an inch);
    // false (logged) when there is no video device or no display to show the window on.
    bool open(double scale = 0);
    // Launches the application and runs the main loop until the window closes (or the time
    // is up, when seconds is above 0).
    void run(double seconds = 0);
    // One frame's work: the events waiting, then the picture when it changed.
    void pump();

    // Where the picture shows in the window and at which scale.
    const WindowViewport& viewport() const { return viewport_; }

private:
    void handle(const SDL_Event& event);
    void touch(int x, int y, UITouchPhase phase);
    void wheel(Point notches);
    // Ctrl with the wheel: a pinch under the pointer, apart for notches away from the user.
    void zoom(int notches);
    void pinchByGesture(double spread);
    // A wheel notch that moved nothing: the list under the pointer is pulled past its end.
    void pullPastEnd(double notchesY);
    // Typing for the first responder; false when the event is not typing or nothing takes text.
    bool type(const SDL_Event& event);
    // The desktop's text input runs while a field takes text, its candidate box at the field.
    void followTextFocus();
    void followIdleTimer();
    void rotate();
    void fitViewport();
    void showIcon();
    void present();

    FrameRenderer renderer_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    WindowViewport viewport_;
    // The screen's size in points the window was last fitted to: a turn reshapes the window.
    Size fittedScreen_;
    bool mouseDown_ = false;
    // Where the mouse last was, in the screen's points: the wheel acts on what lies under it.
    Point pointer_;
    // When the last wheel notch came, on the run loop's clock: a list is pulled past its end
    // only by a notch after the wheel rested, not by the ones that scrolled it there.
    double lastWheel_ = -1e9;
    // A touchpad's pinch spread so far, not yet a whole notch.
    double pinchSpread_ = 0;
    // The field the desktop's text input last followed, and where it was.
    std::weak_ptr<UIView> typingInto_;
    Rect typingRect_;
    bool videoStarted_ = false;
    bool screenSaverOff_ = false;
    TimerRef frameTimer_;
};
