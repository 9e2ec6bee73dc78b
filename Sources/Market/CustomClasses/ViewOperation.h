#pragma once

#include "UIKit/UIDelegate.h"

class ViewBase;

// The click delegate of a drawn view: the view reports taps on itself with a datum of its own.
// Views keep it without owning it and call it only while it lives.
class ViewOperation : public UIDelegate {
public:
    virtual void onClicked(ViewBase* view, const void* userdata) = 0;
    virtual void onDoubleClicked(ViewBase* view, const void* userdata) = 0;
};
