/*
 * Adds a running spinner to an alert, placed from the alert's height at the time of the call, and
 * returns it so that the caller can stop it.
 */
#include "Market/CustomClasses/WaitingAlertSpinner.h"

#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertView.h"

namespace {

constexpr double kSpinnerLift = 35;
constexpr double kSpinnerCentreX = 24;

}  // namespace

std::shared_ptr<UIActivityIndicatorView> addWaitingAlertSpinner(UIAlertView& alert)
{
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
    // A height of 120 puts the centre at (24, 85).
    const double height = alert.bounds().height;
    spinner->setCenter({kSpinnerCentreX, height - kSpinnerLift});
    spinner->setHidesWhenStopped(false);
    alert.addSubview(spinner);
    spinner->startAnimating();
    return spinner;
}
