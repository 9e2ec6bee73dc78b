#pragma once

#include "Host/FrameRenderer.h"
#include "Foundation/RunLoop.h"
#include "UIKit/UITouch.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

// Shows the application in a desktop window through SDL2: the same picture the headless host
// renders, the left mouse button as the finger (so drags and flicks scroll), the wheel as
// scrolling of the scroll view under the pointer, the window's focus as becoming and resigning
// active, R to turn the screen between upright and landscape (while no field takes text),
// closing the window to terminate. The physical keyboard types into the first responder: text
// as the desktop's input method composes it (Chinese included), backspace, return, tab to the
// next field, the arrows and paste. The screen saver stays off while the application disables
// its idle timer. Addresses the application opens go to the desktop's opener. Animations tween.
class WindowHost {
public:
    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window; false (logged) when there is no video device or no display to show
    // the window on.
    bool open();
    // Launches the application and runs the main loop until the window closes (or the time
    // is up, when seconds is above 0).
    void run(double seconds = 0);
    // One frame's work: the events waiting, then the picture when it changed.
    void pump();

private:
    void handle(const SDL_Event& event);
    void touch(int x, int y, UITouchPhase phase);
    void wheel(int notchesX, int notchesY, bool flipped);
    // Typing for the first responder; false when the event is not typing or nothing takes text.
    bool type(const SDL_Event& event);
    void followIdleTimer();
    void rotate();
    void present();
    void fitWindow();

    FrameRenderer renderer_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool mouseDown_ = false;
    // Where the mouse last was, in the window: the wheel scrolls what lies under it.
    Point pointer_;
    bool videoStarted_ = false;
    bool screenSaverOff_ = false;
    TimerRef frameTimer_;
};
