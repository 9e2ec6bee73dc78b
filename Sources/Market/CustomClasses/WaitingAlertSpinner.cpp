#include "Market/CustomClasses/WaitingAlertSpinner.h"

#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertView.h"

namespace {

constexpr double kSpinnerLift = 35;

} // namespace

std::shared_ptr<UIActivityIndicatorView> addWaitingAlertSpinner(UIAlertView& alert)
{
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
    const Rect bounds = alert.bounds();
    spinner->setCenter({bounds.width * 0.5, bounds.height - kSpinnerLift});
    spinner->setHidesWhenStopped(false);
    alert.addSubview(spinner);
    spinner->startAnimating();
    return spinner;
}
