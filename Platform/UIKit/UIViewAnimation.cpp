/*
 * Keeps a stack of open animation blocks whose settings decide how view changes made meanwhile are
 * tweened. Opening pushes a block, the setters and tweenForChange use the innermost one, and
 * committing pops it and schedules its stop handler on the main run loop. A tween copies its
 * block's timing, so it runs on after the block is gone, with progress measured on that same run
 * loop's clock. The stack and the variables below are shared without locking.
 */
#include "UIKit/UIViewAnimation.h"

#include "Foundation/RunLoop.h"

#include <algorithm>
#include <cmath>

namespace {

bool tweening = false;
// Latest end among the tweens started since tweening was last turned off, in run loop time.
double runningUntil = -1;
int nextBlockId = 1;

// Maps 0..1 onto 0..1 with both ends fixed: at t = 0.25, EaseIn gives 0.0625, EaseOut 0.4375 and
// EaseInOut 0.15625.
double eased(UIViewAnimationCurve curve, double t)
{
    switch (curve) {
    case UIViewAnimationCurve::Linear: return t;
    case UIViewAnimationCurve::EaseIn: return t * t;
    case UIViewAnimationCurve::EaseOut: return t * (2 - t);
    case UIViewAnimationCurve::EaseInOut: return t * t * (3 - 2 * t);
    }
    return t;
}

}  // namespace

std::vector<UIViewAnimation::Block>& UIViewAnimation::openBlocks()
{
    static std::vector<Block> blocks;
    return blocks;
}

void UIViewAnimation::beginAnimations(const std::string& name)
{
    Block block;
    block.id = nextBlockId++;
    block.name = name;
    openBlocks().push_back(std::move(block));
}

void UIViewAnimation::setAnimationDuration(double seconds)
{
    if (!openBlocks().empty()) {
        openBlocks().back().duration = std::max(seconds, 0.0);
    }
}

void UIViewAnimation::setAnimationDelay(double seconds)
{
    if (!openBlocks().empty()) {
        openBlocks().back().delay = std::max(seconds, 0.0);
    }
}

void UIViewAnimation::setAnimationCurve(UIViewAnimationCurve curve)
{
    if (!openBlocks().empty()) {
        openBlocks().back().curve = curve;
    }
}

void UIViewAnimation::setAnimationDidStop(DidStop handler)
{
    if (!openBlocks().empty()) {
        openBlocks().back().didStop = std::move(handler);
    }
}

void UIViewAnimation::commitAnimations()
{
    if (openBlocks().empty()) {
        return;
    }
    Block block = std::move(openBlocks().back());
    openBlocks().pop_back();
    if (block.didStop == nullptr) {
        return;
    }
    // Posted whether or not tweening is on, so completions still arrive when nothing moves.
    RunLoop::main().postDelayed(block.delay + block.duration, {},
        [handler = std::move(block.didStop), name = block.name] { handler(name, true); });
}

void UIViewAnimation::animate(double duration, const std::function<void()>& changes,
    std::function<void(bool finished)> completion)
{
    beginAnimations();
    setAnimationDuration(duration);
    if (completion != nullptr) {
        setAnimationDidStop([completion = std::move(completion)](
                                const std::string&, bool finished) { completion(finished); });
    }
    changes();
    commitAnimations();
}

// Turning tweening off also ends the tweens under way.
void UIViewAnimation::setTweening(bool on)
{
    tweening = on;
    if (!on) {
        runningUntil = -1;
    }
}

bool UIViewAnimation::isTweening()
{
    return tweening;
}

std::optional<ViewTween> UIViewAnimation::tweenForChange(const ViewAppearance& current)
{
    if (!tweening || openBlocks().empty()) {
        return std::nullopt;
    }
    const Block& block = openBlocks().back();
    const double start = RunLoop::main().now() + block.delay;
    // The maximum keeps a short tween from cutting off a longer one: with 5.3 stored, a tween
    // ending at 5.1 leaves 5.3.
    runningUntil = std::max(runningUntil, start + block.duration);
    return ViewTween{current, start, block.duration, block.curve, block.id};
}

double UIViewAnimation::progress(const ViewTween& tween)
{
    if (tween.duration <= 0) {
        return 1;
    }
    // During the delay now is before start, so the clamp holds the tween at 0.
    const double t = std::clamp((RunLoop::main().now() - tween.start) / tween.duration, 0.0, 1.0);
    return eased(tween.curve, t);
}

bool UIViewAnimation::isRunning()
{
    return RunLoop::main().now() <= runningUntil;
}
