#pragma once

#include "Graphics/Geometry.h"
#include "Host/FrameRenderer.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UITouch.h"

#include <string>

// Runs the application without a display: the key window is rendered into a picture the size
// of the screen, fingers and application events are injected, and screenshots are written as
// PNG files into a folder. Touches and gestures are delivered at once, each step of a gesture
// as its own event; time moves only as the run loop's clock does.
class HeadlessHost {
public:
    explicit HeadlessHost(std::string screenshotDir = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Launches the application and makes it active; from then on the addresses it opens go to
    // the outbox.
    void launch();

    // Renders what changed and returns the screen's picture.
    const Surface& render();
    const Surface& surface() const { return renderer_.surface(); }
    // Renders and writes <dir>/<name>.png; false when it cannot be written.
    bool saveScreenshot(const std::string& name);

    // Fingers, in screen coordinates.
    void touchDown(Point point, int finger = 0);
    void touchMove(Point point, int finger = 0);
    void touchUp(Point point, int finger = 0);
    void tap(Point point, int finger = 0);
    // Down at one point, the given number of moves in equal steps, up at the other.
    void drag(Point from, Point to, int steps = 4);
    // Two fingers on either side of the centre, along the horizontal, moving from one distance
    // apart to the other together, one event a step.
    void pinch(Point center, double fromDistance, double toDistance, int steps = 4);

    // Types into the key window's first responder as a physical keyboard would, one character
    // at a time; "\n" is the return key. Does nothing while no view takes text.
    void typeText(const std::string& text);
    void pressDelete();

    // Turns the device; false when the screen shown keeps its orientation.
    bool rotate(UIInterfaceOrientation orientation);
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void receiveMemoryWarning();
    void terminate();

private:
    std::string screenshotDir_;
    FrameRenderer renderer_;
    bool launched_ = false;
};
