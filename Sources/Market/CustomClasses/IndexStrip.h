#pragma once

#include "UIKit/UIButton.h"
#include "UIKit/UIView.h"

#include <memory>

// The strip above the bottom tool bar of the home front page and the web page screen: the
// separator picture across it, the information button at its left and the refresh button at
// its right; the index ticker stands between them. The owner places it and hears the buttons.
struct IndexStrip {
    enum class Button { Refresh = 0, Information = 1 };  // the buttons' tags
    static constexpr double kHeight = 27;
    static constexpr double kButtonWidth = 73;
    static constexpr double kRefreshInset = 52;  // from the right edge to the refresh button

    // A strip `width` wide at `top`, black behind the picture.
    static IndexStrip make(double top, double width);

    std::shared_ptr<UIView> view;
    std::shared_ptr<UIButton> information, refresh;
};
