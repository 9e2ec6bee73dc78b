#pragma once

#include "Market/CustomClasses/IndexStrip.h"
#include "UIKit/UIApplication.h"

#include <memory>

class IndexBarView;
class UIToolbar;
class ViewBaseController;

// What the commentary list and the comment page show under their content: the index strip (the
// screen's information button at its left, the refresh button at its right, the index ticker
// between them) over the bottom tool bar. Upright they sit at the foot of the screen; turned,
// the content takes the screen and they hide.
class CommentaryChrome {
public:
    // Both buttons go to the screen's btnAction, told apart by IndexStrip::Button tags.
    CommentaryChrome(
        ViewBaseController& screen, const char* informationImage, double informationWidth);

    // Adds the strip and the ticker to `root`; the tool bar goes where the screen adds it.
    void addTo(UIView& root);
    // Needs the tool bar installed as the screen's bottom tool bar.
    void layOut(UIInterfaceOrientation orientation);

    // The top of the strip upright: the content above it ends there.
    static double stripTop();

    UIView& strip() const { return *strip_.view; }
    UIButton& informationButton() const { return *strip_.information; }
    UIButton& refreshButton() const { return *strip_.refresh; }
    IndexBarView& ticker() const { return *ticker_; }
    const std::shared_ptr<UIToolbar>& toolbar() const { return toolbar_; }

private:
    ViewBaseController& screen_;
    IndexStrip strip_;
    std::shared_ptr<IndexBarView> ticker_;
    std::shared_ptr<UIToolbar> toolbar_;
};
