#pragma once

#include "UIKit/UIViewAnimation.h"

#include <string>

class UIView;

// How a view's new look comes in, by the platform's transition codes the screens pass. A flip
// is drawn as the view turning in from edge-on (widening from a sliver about its middle), a curl
// as the new look fading in over what lies beneath; either side of a flip, and up or down of a
// curl, look the same.
enum class UIViewAnimationTransition {
    None = 0,
    FlipFromLeft = 1,
    FlipFromRight = 2,
    CurlUp = 3,
    CurlDown = 4,
};

// Opens an animation block of the duration and curve (UIViewAnimation::beginAnimations) over
// which the view's look comes in by the transition; the caller changes the view and commits
// the block. Where animations do not tween (headless runs) the new look shows at once.
void beginTransition(UIView& view, UIViewAnimationTransition transition, const std::string& name,
    double duration, UIViewAnimationCurve curve);
