#pragma once

#include "UIKit/EditableText.h"
#include "UIKit/UIDelegate.h"

#include <string>

class UITextField;

// What a text field asks and tells while it is edited. Every question answers yes unless the
// delegate says otherwise. Ranges count UTF-16 units.
class UITextFieldDelegate : public UIDelegate {
public:
    virtual bool textFieldShouldBeginEditing(UITextField&) { return true; }
    virtual void textFieldDidBeginEditing(UITextField&) {}
    virtual bool textFieldShouldEndEditing(UITextField&) { return true; }
    virtual void textFieldDidEndEditing(UITextField&) {}
    virtual bool textFieldShouldChangeCharactersInRange(UITextField&, NSRange, const std::string&)
    {
        return true;
    }
    virtual bool textFieldShouldClear(UITextField&) { return true; }
    virtual bool textFieldShouldReturn(UITextField&) { return true; }
};
