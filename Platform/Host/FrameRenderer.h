#pragma once

#include "Graphics/Surface.h"

class UIWindow;

// Turns the key window into a picture of the screen: the status bar strip on top when shown,
// with the network activity indicator while the application shows it, the window beneath. Views are drawn again only when they were invalidated; the picture is put
// together anew from the views' pictures whenever anything in the tree changed. The picture
// follows the screen's size when the screen turns. While an animation tweens, every frame is
// rendered.
class FrameRenderer {
public:
    FrameRenderer();

    // Renders when something changed since the last frame, on the first call and when forced;
    // returns whether it did.
    bool render(bool force = false);
    const Surface& surface() const { return surface_; }

private:
    void resizeToScreen();

    Surface surface_;
    bool blank_ = true;  // nothing rendered yet
    bool indicatorShown_ = false;
};
