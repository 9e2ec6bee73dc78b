#include "Host/FrameRenderer.h"

#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

FrameRenderer::FrameRenderer() : surface_(int(UIScreen::kShortSide), int(UIScreen::kLongSide)) {
    resizeToScreen();
}

void FrameRenderer::resizeToScreen() {
    const Rect screen = UIScreen::mainScreen().bounds();
    if (surface_.width() != int(screen.width) || surface_.height() != int(screen.height)) {
        surface_ = Surface(int(screen.width), int(screen.height));
    }
}

bool FrameRenderer::render(bool force) {
    UIApplication& application = UIApplication::sharedApplication();
    UIWindow* window = application.keyWindow();
    const Size before = surface_.size();
    resizeToScreen();
    const bool resized = before != surface_.size();
    const bool changed = window != nullptr && (window->needsFrame() || UIViewAnimation::isRunning());
    if (!force && !resized && !blank_ && !changed) {
        return false;
    }
    blank_ = false;
    if (window != nullptr) {
        window->displayIfNeeded();
    }
    cairo_t* cr = cairo_create(surface_.cairoSurface());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    if (window != nullptr) {
        window->composite(cr);
    }
    if (!application.isStatusBarHidden()) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_rectangle(cr, 0, 0, surface_.width(), UIScreen::kStatusBarHeight);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return true;
}
