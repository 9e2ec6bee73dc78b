#pragma once

#include "Market/CustomClasses/IndexStrip.h"
#include "Market/View/IndexBarView.h"

#include <memory>

class ViewBaseController;

// The index strip standing on the bottom tool bar of the upright screen, with the index ticker
// between its information and refresh buttons.
struct FootIndexStrip {
    IndexStrip strip;
    std::shared_ptr<IndexBarView> ticker;
};

// Made for `screen`, not yet added anywhere.
FootIndexStrip makeFootIndexStrip(ViewBaseController& screen);

// Made and added to `parent`, the strip under the ticker; both buttons' taps go to the screen's
// `action`, told apart by their tags.
template <class Screen>
FootIndexStrip addFootIndexStrip(UIView& parent, Screen& screen, void (Screen::*action)(UIControl&))
{
    FootIndexStrip foot = makeFootIndexStrip(screen);
    foot.strip.attach(parent, &screen, action);
    parent.addSubview(foot.ticker);
    return foot;
}
