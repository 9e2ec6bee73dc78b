/*
 * Fits a ready-made foot strip to one screen and works out where the content may go at each
 * orientation. A turn runs in a fixed order: transform, bars, then the content's frame, which is
 * only returned, so the caller has to apply it.
 */
#include "Market/ViewController/CommentaryChrome.h"

#include "Market/CustomClasses/BottomBars.h"
#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UIImage.h"

CommentaryChrome::CommentaryChrome(ViewBaseController& screen, FootIndexStrip foot,
    std::shared_ptr<UIToolbar> toolbar, const char* informationImage, double informationWidth)
    : screen_(screen)
    , foot_(std::move(foot))
    , toolbar_(std::move(toolbar))
{
    const IndexStrip& strip = foot_.strip;
    strip.information->setImage(UIImage::imageNamed(informationImage), UIControlStateNormal);
    strip.information->setFrame({0, 0, informationWidth, IndexStrip::kHeight});
    strip.setRefreshInset(IndexStrip::kNearRefreshInset);
}

double CommentaryChrome::stripTop()
{
    return screenExtents().longSide - bottom_bars::kIndexStripGap;
}

void CommentaryChrome::layOut(UIInterfaceOrientation orientation)
{
    screen_.layOutBottomBars(isLandscape(orientation), foot_.strip.view.get(), foot_.ticker.get());
}

Rect CommentaryChrome::turnTo(UIInterfaceOrientation orientation, ContentGaps gaps)
{
    // Reset first, because a UIKit view's frame has no reliable meaning under a transform other
    // than identity.
    screen_.view()->setTransform(CGAffineTransform::identity());
    layOut(orientation);
    const ScreenExtents screen = screenExtents();
    // With sides of 480 and 320, a turned gap of 20 gives 480 by 300.
    return isLandscape(orientation) ? Rect{0, 0, screen.longSide, screen.shortSide - gaps.turned}
                                    : Rect{0, 0, screen.shortSide, screen.longSide - gaps.upright};
}
