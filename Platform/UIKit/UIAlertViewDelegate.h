#pragma once

#include "UIKit/UIDelegate.h"

class UIAlertView;

// What an alert tells whoever answers it. A tap on a button reports the click, then the alert
// goes and reports its dismissal; dismissing from code reports only the dismissal. Just before
// an alert shows, sized and placed, its delegate may add views of its own to it (a text field,
// a switch, a spinner).
class UIAlertViewDelegate : public UIDelegate {
public:
    virtual void willPresentAlertView(UIAlertView&) {}
    virtual void alertViewClickedButtonAtIndex(UIAlertView&, int) {}
    virtual void alertViewDidDismissWithButtonIndex(UIAlertView&, int) {}
};
