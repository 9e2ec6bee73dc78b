/*
 * Builds the band's image and its segmented control as siblings in the root view, and hands back
 * the control, which the caller needs for later font changes.
 */
#include "Market/CustomClasses/SegmentBand.h"

#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UISegmentedControl.h"

namespace {

constexpr UIColor kSegmentTint{0.384f, 0.384f, 0.384f, 1};
constexpr double kTitleSize = 15;

}  // namespace

std::shared_ptr<UISegmentedControl> SegmentBand::add(
    UIView& root, const std::vector<std::string>& titles, double width)
{
    auto band = std::make_shared<UIImageView>(Rect{0, 0, width, kHeight});
    band->setImage(UIImage::imageNamed("BG_32H.png"));
    root.addSubview(band);
    auto control = std::make_shared<UISegmentedControl>(titles);
    // Inset 5 points at each side and 3 at the top: a width of 320 gives a control 310 wide, and
    // 34 high leaves 3 of the 40 points below it.
    control->setFrame({5, 3, width - 10, 34});
    control->setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    control->setBackgroundColor(UIColor::clear());
    control->setTintColor(kSegmentTint);
    changeSegmentFont(*control);
    root.addSubview(control);
    return control;
}

void SegmentBand::changeSegmentFont(UISegmentedControl& control)
{
    ViewBaseController::changeUISegmentFont(control, UIFont::boldSystem(kTitleSize));
}
