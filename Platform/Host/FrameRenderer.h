#pragma once

#include "Graphics/Surface.h"

class FrameDamage;
class UIWindow;

// Turns the key window into a picture of the screen: the status bar strip on top when shown,
// with the network activity indicator while the application shows it, the window beneath.
// Views are drawn again only when they were invalidated, and only the pixels where something
// changed are put together again from the views' pictures. The whole picture is put together
// on the first frame, when forced, when the screen turns, the key window or the status bar
// changes, while an animation tweens (every frame is then rendered) and right after it. The
// picture has the screen's scale in pixels a point; a new scale draws every view again at it.
class FrameRenderer {
public:
    FrameRenderer();

    // Renders when something changed since the last frame, on the first call and when forced;
    // returns whether it did.
    bool render(bool force = false);
    const Surface& surface() const { return surface_; }

private:
    void resizeToScreen(UIWindow* window);
    void paint(UIWindow* window, const FrameDamage& damage, bool indicator);

    Surface surface_;
    Size points_;        // the screen's size the picture shows
    bool blank_ = true;  // nothing rendered yet
    bool indicatorShown_ = false;
    bool statusBarShown_ = false;
    bool animating_ = false;
    const UIWindow* window_ = nullptr;
};
