#pragma once

#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

class UIButton;
class UIControl;

// A two-state sliding switch with a title on each side: a coloured knob covers one half of a
// rounded dark strip and carries the title of the side it covers. A tap on the uncovered title
// or a drag of the knob moves it; released, the knob snaps to the half its centre is in. There
// is no value-changed event: the owner reads `isValue` (true while the left side is chosen).
class CustomSwitchCtrl : public UIView {
public:
    enum ButtonTag { kLeftTag = 1, kRightTag = 2, kKnobTag = 3 };

    explicit CustomSwitchCtrl(const Rect& frame);
    ~CustomSwitchCtrl() override;

    UIButton& labelLeft() const { return *labelLeft_; }
    UIButton& labelRight() const { return *labelRight_; }
    UIButton& flipBtn() const;

    void setLeftLabelTitle(const std::string& title);
    void setRightLabelTtitle(const std::string& title);
    void setCustomSwitchTitleClr(const UIColor& colour);
    void setFlipBtnDspColor(const UIColor& left, const UIColor& right);
    // Moves the knob to the frame and settles the state from where its centre lies.
    void moveFlipBtnAnimate(const Rect& frame, bool animated);

    // Setting the state alone moves nothing.
    bool isValue() const { return isValue_; }
    void setIsValue(bool value) { isValue_ = value; }
    const std::string& lTitle() const { return lTitle_; }
    const std::string& rTitle() const { return rTitle_; }
    const UIColor& leftColor() const { return leftColor_; }
    const UIColor& rightColor() const { return rightColor_; }

private:
    class Knob;

    void btnAction(UIControl& sender);
    void knobDragged(UIControl&);
    void knobReleased(UIControl&);
    void setKnobCentreX(double x);

    int fontSize_ = 16;
    int radius_ = 6;
    bool isValue_ = true;
    std::string lTitle_;
    std::string rTitle_;
    UIColor leftColor_{0.69f, 0.086f, 0.071f, 1};
    UIColor rightColor_{0.192f, 0.482f, 0, 1};
    std::shared_ptr<UIButton> labelLeft_;
    std::shared_ptr<UIButton> labelRight_;
    std::shared_ptr<Knob> flipBtn_;
};
