#include "UIKit/UIViewTransition.h"

#include "UIKit/UIView.h"

namespace {

// A flip starts from a sliver: a width of nothing would lose the turn's direction.
constexpr double kEdgeOn = 0.02;

}  // namespace

// The view takes the transition's starting look outside the block and its own look back inside
// it, so the block's tween runs from the one to the other.
void beginTransition(UIView& view, UIViewAnimationTransition transition, const std::string& name,
    double duration, UIViewAnimationCurve curve)
{
    const double alpha = view.alpha();
    const CGAffineTransform transform = view.transform();
    switch (transition) {
    case UIViewAnimationTransition::None: break;
    case UIViewAnimationTransition::FlipFromLeft:
    case UIViewAnimationTransition::FlipFromRight:
        view.setTransform(transform.concat(CGAffineTransform::makeScale(kEdgeOn, 1)));
        break;
    case UIViewAnimationTransition::CurlUp:
    case UIViewAnimationTransition::CurlDown: view.setAlpha(0); break;
    }
    UIViewAnimation::beginAnimations(name);
    UIViewAnimation::setAnimationDuration(duration);
    UIViewAnimation::setAnimationCurve(curve);
    view.setAlpha(alpha);
    view.setTransform(transform);
}
