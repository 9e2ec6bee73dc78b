#pragma once

#include "Market/ViewController/FootIndexStrip.h"
#include "UIKit/UIApplication.h"

#include <memory>

class UIToolbar;
class ViewBaseController;

// What the commentary list and the comment page show under their content: the index strip (the
// screen's information button at its left, the refresh button at its right, the index ticker
// between them) over the bottom tool bar. Upright they sit at the foot of the screen; turned,
// the content takes the screen and they hide.
class CommentaryChrome {
public:
    // Takes the screen's foot strip (both buttons to the screen's btnAction, told apart by
    // IndexStrip::Button tags) and bottom tool bar, built with its chrome: the information button
    // shows `informationImage`, `informationWidth` wide, and the refresh button stands nearer the
    // edge.
    CommentaryChrome(ViewBaseController& screen, FootIndexStrip foot,
        std::shared_ptr<UIToolbar> toolbar, const char* informationImage, double informationWidth);

    // Needs the tool bar installed as the screen's bottom tool bar.
    void layOut(UIInterfaceOrientation orientation);
    // What the content leaves free at the foot of the screen, turned and upright.
    struct ContentGaps {
        double turned = 0;
        double upright = 0;
    };
    // After a turn: the screen's view untransformed, the chrome laid out, and the content's frame
    // (the screen's width, its height less the gap).
    Rect turnTo(UIInterfaceOrientation orientation, ContentGaps gaps);

    // The top of the strip upright: the content above it ends there.
    static double stripTop();

    UIView& strip() const { return *foot_.strip.view; }
    UIButton& informationButton() const { return *foot_.strip.information; }
    UIButton& refreshButton() const { return *foot_.strip.refresh; }
    IndexBarView& ticker() const { return *foot_.ticker; }
    const std::shared_ptr<UIToolbar>& toolbar() const { return toolbar_; }

private:
    ViewBaseController& screen_;
    FootIndexStrip foot_;
    std::shared_ptr<UIToolbar> toolbar_;
};
