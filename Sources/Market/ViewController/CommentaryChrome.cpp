#include "Market/ViewController/CommentaryChrome.h"

#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/ViewController/FootIndexStrip.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIToolbar.h"

CommentaryChrome::CommentaryChrome(
    ViewBaseController& screen, const char* informationImage, double informationWidth)
    : screen_(screen)
{
    FootIndexStrip foot = makeFootIndexStrip(screen);
    strip_ = std::move(foot.strip);
    ticker_ = std::move(foot.ticker);
    strip_.information->setImage(UIImage::imageNamed(informationImage), UIControlStateNormal);
    strip_.information->setFrame({0, 0, informationWidth, IndexStrip::kHeight});
    strip_.setRefreshInset(IndexStrip::kNearRefreshInset);
    for (UIButton* button : {strip_.information.get(), strip_.refresh.get()})
        button->addAction(&screen, &ViewBaseController::btnAction, UIControlEventTouchUpInside);
    toolbar_ = std::make_shared<UIToolbar>(Rect{0, ViewBaseController::uprightToolbarTop(),
        screenExtents().shortSide, bottom_bars::kToolbarHeight});
    toolbar_->setBarStyle(UIBarStyle::Black);
}

double CommentaryChrome::stripTop()
{
    return screenExtents().longSide - bottom_bars::kIndexStripGap;
}

void CommentaryChrome::addTo(UIView& root)
{
    root.addSubview(strip_.view);
    root.addSubview(ticker_);
}

void CommentaryChrome::layOut(UIInterfaceOrientation orientation)
{
    screen_.layOutBottomBars(isLandscape(orientation), strip_.view.get(), ticker_.get());
}
