/*
 * Shows a turning wheel by redrawing a ring of spokes whose brightest one moves on with each timer
 * tick. The timer doubles as the state: the view is animating exactly while it holds one, and the
 * phase it advances is what drawing reads.
 */
#include "UIKit/UIActivityIndicatorView.h"

#include "Graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace {

// One turn a second.
constexpr double kTickSeconds = 1.0 / UIActivityIndicatorView::kSpokes;

}  // namespace

double UIActivityIndicatorView::sideFor(UIActivityIndicatorViewStyle style)
{
    return style == UIActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
}

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView({0, 0, sideFor(style), sideFor(style)})
    , style_(style)
{
    setUserInteractionEnabled(false);
    // A new wheel is stopped and hides when stopped, so it begins hidden.
    setHidden(true);
}

UIActivityIndicatorView::~UIActivityIndicatorView()
{
    // The tick captures a bare pointer to the view, so the timer must not outlive it.
    if (timer_ != nullptr) {
        timer_->invalidate();
    }
}

void UIActivityIndicatorView::setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle style)
{
    style_ = style;
    setNeedsDisplay();
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    if (!isAnimating()) {
        setHidden(hides);
    }
}

void UIActivityIndicatorView::startAnimating()
{
    // Comes before the timer check, so starting a running wheel that was hidden shows it again
    // without a second timer.
    setHidden(false);
    if (timer_ != nullptr) {
        return;
    }
    timer_ = RunLoop::main().scheduleTimer(
        kTickSeconds, true,
        [this](Timer&) {
            phase_ = (phase_ + 1) % kSpokes;
            setNeedsDisplay();
        },
        lifetime());
}

void UIActivityIndicatorView::stopAnimating()
{
    if (timer_ != nullptr) {
        timer_->invalidate();
        // The phase is kept, so the next start goes on from the same spoke.
        timer_.reset();
    }
    if (hidesWhenStopped_) {
        setHidden(true);
    }
}

// Spokes fade from the brightest (the phase) backwards round the wheel.
void UIActivityIndicatorView::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const double radius = std::min(rect.width, rect.height) / 2;
    const Point center{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const float shade = style_ == UIActivityIndicatorViewStyle::Gray ? 0.5f : 1.0f;
    context->setLineWidth(std::max(2.0, radius / 4));
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // The quarter turn taken off puts spoke 0 at the top.
        const double angle = 2 * M_PI * spoke / kSpokes - M_PI / 2;
        // Adding the spoke count keeps the remainder from going negative. At phase 0, spoke 11 is
        // 1 behind (alpha about 0.93) and spoke 1 is 11 behind (about 0.27).
        const int behind = (phase_ - spoke + kSpokes) % kSpokes;
        const float alpha = 1.0f - 0.8f * float(behind) / kSpokes;
        context->setStrokeColor({shade, shade, shade, alpha});
        context->beginPath();
        context->moveTo(
            {center.x + radius * 0.5 * std::cos(angle), center.y + radius * 0.5 * std::sin(angle)});
        context->addLineTo(
            {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
        context->strokePath();
    }
}
