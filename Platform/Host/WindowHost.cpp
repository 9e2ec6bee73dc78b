#include "Host/WindowHost.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "Foundation/Log.h"
#include "Host/PhoneRequests.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewAnimation.h"
#include "UIKit/UIWindow.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr double kFrameInterval = 1.0 / 60;

// SDL's drivers that draw into memory only. SDL falls back to one of them when no display can
// be opened, and then nobody sees the window; they serve only when asked for by name in
// SDL_VIDEODRIVER (as the host's tests do).
bool drawsNowhere(std::string_view driver)
{
    return driver == "offscreen" || driver == "dummy";
}

bool namedInVideoDriverHint(std::string_view driver)
{
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view names = hint != nullptr ? hint : "";
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        if (names.substr(0, comma) == driver)
            return true;
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return false;
}

}  // namespace

WindowHost::WindowHost() = default;

WindowHost::~WindowHost()
{
    if (frameTimer_ != nullptr) {
        frameTimer_->invalidate();
    }
    UIViewAnimation::setTweening(false);
    UIApplication::sharedApplication().setURLHandler(nullptr);
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (sdlRenderer_ != nullptr) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool WindowHost::open()
{
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        hylog("window: no video device: %s", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current != nullptr ? current : "";
    if (drawsNowhere(driver) && !namedInVideoDriverHint(driver)) {
        const char* display = std::getenv("DISPLAY");
        hylog("window: no display could be opened (DISPLAY=%s); SDL offers only its %.*s "
              "driver, which shows nothing",
            display != nullptr ? display : "", int(driver.size()), driver.data());
        return false;
    }
    const Rect screen = UIScreen::mainScreen().bounds();
    window_ = SDL_CreateWindow("hongyue", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        int(screen.width), int(screen.height), 0);
    sdlRenderer_ = window_ == nullptr ? nullptr : SDL_CreateRenderer(window_, -1, 0);
    if (sdlRenderer_ == nullptr) {
        hylog("window: cannot open a window: %s", SDL_GetError());
        return false;
    }
    UIViewAnimation::setTweening(true);
    UIApplication::sharedApplication().setURLHandler(openFromDesktop);
    // The desktop may blank the screen until the application asks it not to.
    SDL_EnableScreenSaver();
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_StartTextInput();
    return true;
}

void WindowHost::run(double seconds)
{
    UIApplication& application = UIApplication::sharedApplication();
    application.finishLaunching();
    application.becomeActive();
    frameTimer_ = RunLoop::main().scheduleTimer(kFrameInterval, true, [this](Timer&) { pump(); });
    if (seconds > 0) {
        RunLoop::main().runFor(seconds);
        return;
    }
    RunLoop::main().run();
}

void WindowHost::pump()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
    followIdleTimer();
    if (renderer_.render()) {
        present();
    }
}

void WindowHost::followIdleTimer()
{
    const bool off = UIApplication::sharedApplication().isIdleTimerDisabled();
    if (off == screenSaverOff_) {
        return;
    }
    screenSaverOff_ = off;
    if (off) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void WindowHost::handle(const SDL_Event& event)
{
    UIApplication& application = UIApplication::sharedApplication();
    if (type(event)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        application.terminate();
        RunLoop::main().stop();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            application.becomeActive();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            application.resignActive();
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            present();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            touch(event.button.x, event.button.y, UITouchPhase::Began);
        }
        break;
    case SDL_MOUSEWHEEL:
        wheel(event.wheel.x, event.wheel.y, event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED);
        break;
    case SDL_MOUSEMOTION:
        pointer_ = {double(event.motion.x), double(event.motion.y)};
        if (mouseDown_) {
            touch(event.motion.x, event.motion.y, UITouchPhase::Moved);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            touch(event.button.x, event.button.y, UITouchPhase::Ended);
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_r) {
            rotate();
        }
        break;
    default: break;
    }
}

void WindowHost::touch(int x, int y, UITouchPhase phase)
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    if (window == nullptr) {
        return;
    }
    const UIWindow::Finger finger{0, {double(x), double(y)}, phase};
    window->sendTouches({&finger, 1});
}

// A wheel notch turned away from the user shows what lies above, as on every desktop.
void WindowHost::wheel(int notchesX, int notchesY, bool flipped)
{
    constexpr double kPointsPerNotch = 40;
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    if (window == nullptr) {
        return;
    }
    const double sign = flipped ? 1 : -1;
    window->sendScrollWheel(
        pointer_, {-sign * notchesX * kPointsPerNotch, sign * notchesY * kPointsPerNotch});
}

void WindowHost::rotate()
{
    UIApplication& application = UIApplication::sharedApplication();
    const bool landscape = isLandscape(application.statusBarOrientation());
    application.deviceDidRotate(
        landscape ? UIInterfaceOrientation::Portrait : UIInterfaceOrientation::LandscapeRight);
}

void WindowHost::fitWindow()
{
    const Surface& picture = renderer_.surface();
    if (texture_ != nullptr && textureWidth_ == picture.width() &&
        textureHeight_ == picture.height()) {
        return;
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    textureWidth_ = picture.width();
    textureHeight_ = picture.height();
    SDL_SetWindowSize(window_, textureWidth_, textureHeight_);
    // Cairo's ARGB32 is a native-endian 32-bit word, which SDL calls ARGB8888.
    texture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888,
        SDL_TEXTUREACCESS_STREAMING, textureWidth_, textureHeight_);
}

void WindowHost::present()
{
    if (sdlRenderer_ == nullptr) {
        return;
    }
    fitWindow();
    if (texture_ == nullptr) {
        return;
    }
    cairo_surface_t* surface = renderer_.surface().cairoSurface();
    cairo_surface_flush(surface);
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface),
        cairo_image_surface_get_stride(surface));
    SDL_RenderClear(sdlRenderer_);
    SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer_);
}
