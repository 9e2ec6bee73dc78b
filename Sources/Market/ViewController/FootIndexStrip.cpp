/*
 * Places the strip and its ticker from one shared top, taking the screen's short side as width, so
 * both are laid out for upright.
 */
#include "Market/ViewController/FootIndexStrip.h"

#include "Market/CustomClasses/BottomBars.h"
#include "Market/CustomClasses/ScreenExtents.h"

FootIndexStrip makeFootIndexStrip(ViewBaseController& screen)
{
    const ScreenExtents extents = screenExtents();
    const double top = extents.longSide - bottom_bars::kIndexStripGap;
    return {IndexStrip::make(top, extents.shortSide),
        std::make_shared<IndexBarView>(IndexStrip::tickerFrame(top, extents.shortSide), &screen)};
}
