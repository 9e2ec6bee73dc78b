#pragma once

#include "UIKit/UIButton.h"
#include "UIKit/UIView.h"

#include <memory>

// The strip above the bottom tool bar of the home front page, the web page screen and the market
// menus: the separator picture across it, the information button at its left and, where the
// screen has something to reload, the refresh button at its right; the index ticker stands
// between them. The owner places it and hears the buttons.
struct IndexStrip {
    enum class Button { Refresh = 0, Information = 1 };  // the buttons' tags
    static constexpr double kHeight = 27;
    static constexpr double kButtonWidth = 73;
    static constexpr double kRefreshInset = 52;  // from the right edge to the refresh button
    // The quote detail, fund chart, commentary, own-stock, recently viewed and attention
    // screens' refresh button, a point further right.
    static constexpr double kNearRefreshInset = 51;

    enum class Buttons { InformationAndRefresh, InformationOnly };

    // Where the ticker stands over a strip with both buttons: between them.
    static Rect tickerFrame(double top, double width) { return {77, top, width - 124, kHeight}; }

    // A strip `width` wide at `top`, black behind the picture; `refresh` is null without it.
    static IndexStrip make(
        double top, double width, Buttons buttons = Buttons::InformationAndRefresh);
    // The refresh button `inset` from the strip's right edge.
    void setRefreshInset(double inset) const;
    // A strip button: the picture, a touch highlight, the tag.
    static std::shared_ptr<UIButton> makeButton(double x, const char* imageName, int tag);

    // Sends both buttons' taps to the target's action and adds the strip to the parent.
    template <class Target>
    void attach(UIView& parent, Target* target, void (Target::*action)(UIControl&)) const
    {
        for (UIButton* button : {information.get(), refresh.get()}) {
            if (button != nullptr)
                button->addAction(target, action, UIControlEventTouchUpInside);
        }
        parent.addSubview(view);
    }

    std::shared_ptr<UIView> view;
    std::shared_ptr<UIButton> information, refresh;
};
