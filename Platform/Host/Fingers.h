#pragma once

#include "Graphics/Geometry.h"
#include "UIKit/UITouch.h"

// Fingers on the key window, as the hosts make them of what they are given (nothing happens
// while there is no key window). Gestures are sent one event a step, at once.
namespace Fingers {

// One finger.
void send(Point point, int finger, UITouchPhase phase);
// Down at one point, the given number of moves in equal steps, up at the other.
void drag(Point from, Point to, int steps);
// Two fingers on either side of the centre, along the horizontal, moving from one distance
// apart to the other together.
void pinch(Point center, double fromDistance, double toDistance, int steps);

}  // namespace Fingers
