/*
 * Draws a two-sided switch: a strip with a caption on each half and a knob that covers the chosen
 * one. Taps on a caption, drags and releases all end in moveFlipBtnAnimate, which places the knob
 * and derives isValue_ from where it lies, true meaning left. The knob's title and colour follow
 * from that value, so the setters refresh them whenever they change the side being shown.
 */
#include "Trade/View/CustomSwitchCtrl.h"

#include "Trade/View/TradeFormStyle.h"
#include "UIKit/UITouch.h"
#include "UIKit/UIViewAnimation.h"

#include <algorithm>

namespace {

constexpr double kSlideSeconds = 0.1;
constexpr UIColor kStripColour{0.18f, 0.18f, 0.18f, 1};

}  // namespace

// The knob keeps how far the finger moved across it in the last drag or release, which its
// actions need and a control action does not carry.
class CustomSwitchCtrl::Knob : public UIButton {
public:
    using UIButton::UIButton;
    double lastMove() const { return lastMove_; }

protected:
    void continueTracking(const UITouch& touch) override
    {
        UIButton::continueTracking(touch);
        noteMove(touch);
    }
    void endTracking(const UITouch& touch) override
    {
        UIButton::endTracking(touch);
        noteMove(touch);
    }

private:
    // Both points are in the knob's own coordinates, so their difference is the finger's step
    // since the previous touch event, not since the drag began.
    void noteMove(const UITouch& touch)
    {
        lastMove_ = touch.locationInView(this).x - touch.previousLocationInView(this).x;
    }
    double lastMove_ = 0;
};

CustomSwitchCtrl::CustomSwitchCtrl(const Rect& frame)
    : UIView(frame)
{
    const double half = frame.width * 0.5;
    // The captions keep clear of the rounded ends: in a strip 200 wide the left one runs from
    // radius_ to 100 and the right one from 100 to 200 - radius_.
    labelLeft_ = TradeFormStyle::boldButton(
        {double(radius_), 0, half - radius_, frame.height}, kLeftTag, fontSize_);
    labelRight_ =
        TradeFormStyle::boldButton({half, 0, half - radius_, frame.height}, kRightTag, fontSize_);
    flipBtn_ = std::make_shared<Knob>(Rect{0, 0, half, frame.height}, UIButtonType::Custom);
    flipBtn_->setTag(kKnobTag);
    flipBtn_->titleLabel().setFont(UIFont::boldSystem(fontSize_));

    for (UIButton* label : {labelLeft_.get(), labelRight_.get()}) {
        label->setBackgroundColor(UIColor::clear());
        label->addAction(this, &CustomSwitchCtrl::btnAction, UIControlEventTouchUpInside);
    }
    // The knob starts over the left half, and so in the left colour.
    flipBtn_->setBackgroundColor(leftColor_);
    flipBtn_->layer().setBorderColor(TradeFormStyle::kDarkGrey);
    flipBtn_->layer().setBorderWidth(1.5);
    flipBtn_->layer().setCornerRadius(radius_);
    flipBtn_->layer().setMasksToBounds(true);
    flipBtn_->addAction(this, &CustomSwitchCtrl::knobDragged,
        UIControlEventTouchDragInside | UIControlEventTouchDragOutside);
    flipBtn_->addAction(this, &CustomSwitchCtrl::knobReleased, UIControlEventTouchUpInside);

    setBackgroundColor(kStripColour);
    layer().setCornerRadius(radius_);
    layer().setBorderColor(TradeFormStyle::kDarkGrey);
    layer().setBorderWidth(2);
    layer().setMasksToBounds(true);

    // The knob is added last so that it lies above the captions; it hides the one beneath and
    // shows that title itself.
    addSubview(labelLeft_);
    addSubview(labelRight_);
    addSubview(flipBtn_);
}

CustomSwitchCtrl::~CustomSwitchCtrl() = default;

// Turning the knob into a UIButton needs the full definition of Knob, which stands in this file.
UIButton& CustomSwitchCtrl::flipBtn() const
{
    return *flipBtn_;
}

void CustomSwitchCtrl::setLeftLabelTitle(const std::string& title)
{
    labelLeft_->setTitle(title, UIControlStateNormal);
    lTitle_ = title;
    // The knob repeats the title of the side it covers, so it changes only when that is the left;
    // otherwise lTitle_ waits for the next move.
    if (isValue_)
        flipBtn_->setTitle(title, UIControlStateNormal);
}

void CustomSwitchCtrl::setRightLabelTtitle(const std::string& title)
{
    labelRight_->setTitle(title, UIControlStateNormal);
    rTitle_ = title;
    if (!isValue_)
        flipBtn_->setTitle(title, UIControlStateNormal);
}

void CustomSwitchCtrl::setCustomSwitchTitleClr(const UIColor& colour)
{
    // The cast gives all three pointers one type, without which the braced list would not compile.
    for (UIButton* button :
        {labelLeft_.get(), labelRight_.get(), static_cast<UIButton*>(flipBtn_.get())})
        button->setTitleColor(colour, UIControlStateNormal);
}

void CustomSwitchCtrl::setFlipBtnDspColor(const UIColor& left, const UIColor& right)
{
    leftColor_ = left;
    rightColor_ = right;
    flipBtn_->setBackgroundColor(isValue_ ? leftColor_ : rightColor_);
}

void CustomSwitchCtrl::moveFlipBtnAnimate(const Rect& frame, bool animated)
{
    if (animated) {
        UIViewAnimation::beginAnimations("animationID");
        UIViewAnimation::setAnimationDuration(kSlideSeconds);
        UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    }
    flipBtn_->setFrame(frame);
    // Must follow setFrame, as it reads the new centre. The knob is half the strip wide, so its
    // width marks the middle: in a strip 200 wide, centres up to 100 mean left and 150 means
    // right.
    isValue_ = flipBtn_->center().x <= flipBtn_->bounds().width;
    flipBtn_->setTitle(isValue_ ? lTitle_ : rTitle_, UIControlStateNormal);
    flipBtn_->setBackgroundColor(isValue_ ? leftColor_ : rightColor_);
    // Closes the block opened above; the frame and colour must change between the two calls to be
    // animated.
    if (animated)
        UIViewAnimation::commitAnimations();
}

void CustomSwitchCtrl::btnAction(UIControl& sender)
{
    // Measured at each tap, so the knob takes half of the strip's present size.
    const Rect area = bounds();
    const double half = area.width * 0.5;
    if (sender.tag() == kLeftTag)
        moveFlipBtnAnimate({0, 0, half, area.height}, true);
    else if (sender.tag() == kRightTag)
        moveFlipBtnAnimate({half, 0, half, area.height}, true);
}

void CustomSwitchCtrl::setKnobCentreX(double x)
{
    flipBtn_->setCenter({x, bounds().height * 0.5});
    // Passing the knob's own frame back in updates the value, title and colour, so the switch
    // changes sides during a drag, as soon as the centre crosses the middle.
    moveFlipBtnAnimate(flipBtn_->frame(), true);
}

// The knob follows the finger, stopping flush with either end of the strip.
void CustomSwitchCtrl::knobDragged(UIControl&)
{
    const double knobHalf = flipBtn_->bounds().width * 0.5;
    const double x = flipBtn_->center().x + flipBtn_->lastMove();
    // In a strip 200 wide with a knob of 100 the centre stays within 50 and 150. The max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow, when the
    // strip is narrower than the knob.
    setKnobCentreX(std::clamp(x, knobHalf, std::max(knobHalf, bounds().width - knobHalf)));
}

// Let go, the knob snaps to the half its centre is in.
void CustomSwitchCtrl::knobReleased(UIControl&)
{
    const double knobWidth = flipBtn_->bounds().width;
    const double x = flipBtn_->center().x + flipBtn_->lastMove();
    // With a knob 100 wide in a strip of 200, a centre at 80 and a last step of 30 give 110, so it
    // goes to 150; a step of 5 gives 85, so it returns to 50. Exactly 100 goes left, as in
    // moveFlipBtnAnimate.
    setKnobCentreX(x > knobWidth ? bounds().width - knobWidth * 0.5 : knobWidth * 0.5);
}
