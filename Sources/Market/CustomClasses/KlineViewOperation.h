#pragma once

#include "UIKit/UIDelegate.h"

// The cursor delegate of the charts: told when a chart shows or hides its cursor.
class KlineViewOperation : public UIDelegate {
public:
    virtual void hideKlineViewCursor(bool hidden) = 0;
};
