#include "Host/WindowHost.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "Foundation/Bundle.h"
#include "Foundation/Log.h"
#include "Foundation/Paths.h"
#include "Host/Fingers.h"
#include "Host/PhoneRequests.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIViewAnimation.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <string_view>

namespace {

constexpr double kFrameInterval = 1.0 / 60;
// A wheel notch scrolls this far.
constexpr double kPointsPerNotch = 40;
// The fingers of a wheel's pinch start this far apart and spread this much a notch: each notch
// is one step of a chart's zoom.
constexpr double kPinchStart = 20;
constexpr double kPinchPerNotch = 20;
// A touchpad's pinch, in shares of the pad's size, that makes one notch.
constexpr double kGestureSpreadPerNotch = 0.05;
// The rest the wheel needs before a notch at a list's end pulls it past the end, and how far
// the finger that pulls it goes (a scroll view follows past its end at half the finger's pace).
constexpr double kWheelRest = 0.3;
constexpr double kPullingFinger = 160;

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

// The scroll view under a point that can be pulled past its ends vertically.
UIScrollView* pullableListAt(UIWindow& window, Point point)
{
    for (UIView* view = window.hitTest(window.convertPointFromView(point, nullptr), nullptr);
         view != nullptr; view = view->superview()) {
        auto* list = dynamic_cast<UIScrollView*>(view);
        if (list != nullptr && list->isScrollEnabled() && list->bounces() &&
            !list->isDecelerating() &&
            (list->alwaysBounceVertical() || list->contentSize().height > list->bounds().height)) {
            return list;
        }
    }
    return nullptr;
}

// The display's dots an inch across; the desktop's usual when SDL cannot tell.
double dotsPerInch()
{
    float across = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &across, nullptr) != 0 || across <= 0) {
        return 96;
    }
    return across;
}

Size usableArea()
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return {1e9, 1e9};
    }
    return {double(usable.w), double(usable.h)};
}

// SDL's own messages go into the log, timed like every other line, rather than to standard
// error on their own.
void logFromSdl(void*, int, SDL_LogPriority, const char* message)
{
    hylog("window: SDL: %s", message);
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
    UIScreen::mainScreen().setScale(1);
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

bool WindowHost::open(double scale)
{
    SDL_SetMainReady();
    SDL_LogSetOutputFunction(logFromSdl, nullptr);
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
    const Size screen = UIScreen::mainScreen().bounds().size();
    if (scale <= 0) {
        scale = startingScale(dotsPerInch(), usableArea(), screen);
    }
    // The name shown to users is the bundle's; the program's own name only if it names none.
    const std::string name = Bundle::displayName();
    window_ = SDL_CreateWindow(name.empty() ? "hongyue" : name.c_str(), SDL_WINDOWPOS_CENTERED,
        SDL_WINDOWPOS_CENTERED, int(std::lround(screen.width * scale)),
        int(std::lround(screen.height * scale)), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    sdlRenderer_ = window_ == nullptr ? nullptr : SDL_CreateRenderer(window_, -1, 0);
    if (sdlRenderer_ == nullptr) {
        hylog("window: cannot open a window: %s", SDL_GetError());
        return false;
    }
    showIcon();
    fitViewport();
    UIViewAnimation::setTweening(true);
    UIApplication::sharedApplication().setURLHandler(openFromDesktop);
    // The desktop may blank the screen until the application asks it not to.
    SDL_EnableScreenSaver();
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Text input runs only while a field takes text, so keys are commands otherwise.
    SDL_StopTextInput();
    return true;
}

// The bundle's icon, for the desktop's title bar and task list.
void WindowHost::showIcon()
{
    const std::string file = Bundle::iconFile();
    const std::unique_ptr<Surface> icon =
        file.empty() ? nullptr : Surface::readPng(Paths::resourcePath(file));
    SDL_Surface* shown = icon == nullptr ? nullptr
                                         : SDL_CreateRGBSurfaceWithFormat(0, icon->width(),
                                               icon->height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (shown == nullptr) {
        return;
    }
    // SDL takes colours straight, Cairo holds them multiplied by alpha: pixel() undoes that.
    for (int y = 0; y < icon->height(); ++y) {
        auto* row = static_cast<uint8_t*>(shown->pixels) + y * shown->pitch;
        for (int x = 0; x < icon->width(); ++x) {
            const Surface::Pixel p = icon->pixel(x, y);
            const uint8_t rgba[] = {p.red, p.green, p.blue, p.alpha};
            std::copy(std::begin(rgba), std::end(rgba), row + 4 * x);
        }
    }
    SDL_SetWindowIcon(window_, shown);
    SDL_FreeSurface(shown);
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
    // Each event is a turn of the run loop of its own.
    while (SDL_PollEvent(&event)) {
        handle(event);
        RunLoop::main().endTurn();
    }
    followIdleTimer();
    fitViewport();
    followTextFocus();
    if (renderer_.render()) {
        present();
    }
}

// The picture takes the window's size; a turn of the screen reshapes the window to it at the
// size a point has now.
void WindowHost::fitViewport()
{
    const Size screen = UIScreen::mainScreen().bounds().size();
    if (fittedScreen_ != Size{} && fittedScreen_ != screen) {
        const double perPoint = viewport_.scale * viewport_.windowPerPixel.x;
        SDL_SetWindowSize(window_, int(std::lround(screen.width * perPoint)),
            int(std::lround(screen.height * perPoint)));
    }
    fittedScreen_ = screen;
    int width = 0, height = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, &outputHeight) != 0 ||
        outputWidth <= 0 || outputHeight <= 0 || width <= 0 || height <= 0) {
        return;
    }
    viewport_ = WindowViewport::fit(
        {double(width), double(height)}, {double(outputWidth), double(outputHeight)}, screen);
    UIScreen::mainScreen().setScale(viewport_.scale);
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
        // A press on the bars beside the picture touches nothing.
        if (event.button.button == SDL_BUTTON_LEFT &&
            viewport_.shows({double(event.button.x), double(event.button.y)})) {
            mouseDown_ = true;
            touch(event.button.x, event.button.y, UITouchPhase::Began);
        }
        break;
    case SDL_MOUSEWHEEL: {
        const double sense = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        if ((SDL_GetModState() & KMOD_CTRL) != 0) {
            zoom(int(sense * event.wheel.y));
        } else {
            wheel({sense * event.wheel.x, sense * event.wheel.y});
        }
        break;
    }
    case SDL_MULTIGESTURE:
        if (event.mgesture.numFingers == 2) {
            pinchByGesture(event.mgesture.dDist);
        }
        break;
    case SDL_MOUSEMOTION:
        pointer_ = viewport_.toScreen({double(event.motion.x), double(event.motion.y)});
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
    Fingers::send(viewport_.toScreen({double(x), double(y)}), 0, phase);
}

// A wheel notch turned away from the user shows what lies above, as on every desktop.
void WindowHost::wheel(Point notches)
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    if (window == nullptr) {
        return;
    }
    const double now = RunLoop::main().now();
    const bool rested = now - lastWheel_ >= kWheelRest;
    lastWheel_ = now;
    const bool moved = window->sendScrollWheel(
        pointer_, {notches.x * kPointsPerNotch, -notches.y * kPointsPerNotch});
    if (!moved && rested && notches.y != 0 && !mouseDown_) {
        pullPastEnd(notches.y);
    }
}

// The finger goes the way the content would: down for a notch away from the user, which shows
// what lies above.
void WindowHost::pullPastEnd(double notchesY)
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    if (window == nullptr || pullableListAt(*window, pointer_) == nullptr) {
        return;
    }
    const double down = notchesY > 0 ? 1 : -1;
    Fingers::drag(pointer_, {pointer_.x, pointer_.y + down * kPullingFinger}, 4);
}

void WindowHost::zoom(int notches)
{
    if (notches == 0 || mouseDown_) {
        return;
    }
    const int steps = std::abs(notches);
    const double apart = kPinchStart + steps * kPinchPerNotch;
    if (notches > 0) {
        Fingers::pinch(pointer_, kPinchStart, apart, steps);
    } else {
        Fingers::pinch(pointer_, apart, kPinchStart, steps);
    }
}

// Spreading fingers on a touchpad pinch as the wheel's notches do.
void WindowHost::pinchByGesture(double spread)
{
    pinchSpread_ += spread;
    const int notches = int(pinchSpread_ / kGestureSpreadPerNotch);
    pinchSpread_ -= notches * kGestureSpreadPerNotch;
    zoom(notches);
}

void WindowHost::rotate()
{
    UIApplication& application = UIApplication::sharedApplication();
    const bool landscape = isLandscape(application.statusBarOrientation());
    application.deviceDidRotate(
        landscape ? UIInterfaceOrientation::Portrait : UIInterfaceOrientation::LandscapeRight);
}

void WindowHost::present()
{
    if (sdlRenderer_ == nullptr) {
        return;
    }
    const Surface& picture = renderer_.surface();
    if (texture_ == nullptr || textureWidth_ != picture.width() ||
        textureHeight_ != picture.height()) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        textureWidth_ = picture.width();
        textureHeight_ = picture.height();
        // Cairo's ARGB32 is a native-endian 32-bit word, which SDL calls ARGB8888.
        texture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888,
            SDL_TEXTUREACCESS_STREAMING, textureWidth_, textureHeight_);
    }
    if (texture_ == nullptr) {
        return;
    }
    cairo_surface_t* surface = picture.cairoSurface();
    cairo_surface_flush(surface);
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface),
        cairo_image_surface_get_stride(surface));
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_);
    // Pixel for pixel: the picture was drawn at the size it shows.
    const SDL_Rect place{
        int(viewport_.picture.x), int(viewport_.picture.y), textureWidth_, textureHeight_};
    SDL_RenderCopy(sdlRenderer_, texture_, nullptr, &place);
    SDL_RenderPresent(sdlRenderer_);
}
