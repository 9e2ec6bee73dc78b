/*
 * Plays touches into the key window: single touches, drags and pinches all end in sendAll, which
 * delivers one event and ends a run loop turn before the next is made.
 */
#include "Host/Fingers.h"

#include "Foundation/RunLoop.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIWindow.h"

#include <array>
#include <span>

namespace {

// Each event is a turn of the run loop of its own.
void sendAll(std::span<const UIWindow::Finger> fingers)
{
    // Looked up anew for each event, as handling the last one may have changed the key window.
    if (UIWindow* window = UIApplication::sharedApplication().keyWindow()) {
        window->sendTouches(fingers);
    }
    RunLoop::main().endTurn();
}

void sendPair(Point center, double distance, UITouchPhase phase)
{
    // A centre x of 100 and a distance of 40 put the fingers at 80 and 120.
    const std::array<UIWindow::Finger, 2> fingers = {
        UIWindow::Finger{0, {center.x - distance / 2, center.y}, phase},
        UIWindow::Finger{1, {center.x + distance / 2, center.y}, phase},
    };
    sendAll(fingers);
}

}  // namespace

void Fingers::send(Point point, int finger, UITouchPhase phase)
{
    const UIWindow::Finger report{finger, point, phase};
    sendAll({&report, 1});
}

void Fingers::drag(Point from, Point to, int steps)
{
    send(from, 0, UITouchPhase::Began);
    // Four steps from x 0 to 100 move to 25, 50, 75 and 100; zero steps skip the loop and its
    // division.
    for (int step = 1; step <= steps; ++step) {
        const double t = double(step) / steps;
        send({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, 0, UITouchPhase::Moved);
    }
    send(to, 0, UITouchPhase::Ended);
}

void Fingers::pinch(Point center, double fromDistance, double toDistance, int steps)
{
    sendPair(center, fromDistance, UITouchPhase::Began);
    for (int step = 1; step <= steps; ++step) {
        sendPair(
            center, fromDistance + (toDistance - fromDistance) * step / steps, UITouchPhase::Moved);
    }
    sendPair(center, toDistance, UITouchPhase::Ended);
}
