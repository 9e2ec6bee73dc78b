#pragma once

#include "UIKit/UIDelegate.h"

class UIAlertView;

// What an alert tells whoever answers it. A tap on a button reports the click, then the alert
// goes and reports its dismissal; dismissing from code reports only the dismissal.
class UIAlertViewDelegate : public UIDelegate {
public:
    virtual void alertViewClickedButtonAtIndex(UIAlertView&, int) {}
    virtual void alertViewDidDismissWithButtonIndex(UIAlertView&, int) {}
};
