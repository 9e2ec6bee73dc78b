#include "Market/ViewController/CommentaryChrome.h"

#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/View/IndexBarView.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIToolbar.h"

namespace {

// From the foot of the screen (its long side upright) to the top of the strip and of the tool
// bar; the refresh button's left edge from the screen's right edge.
constexpr double kStripGap = 131;
constexpr double kToolbarGap = 104;
constexpr double kToolbarHeight = 40;
constexpr double kRefreshInset = 51;

}  // namespace

CommentaryChrome::CommentaryChrome(
    ViewBaseController& screen, const char* informationImage, double informationWidth)
{
    const ScreenExtents extents = screenExtents();
    strip_ = IndexStrip::make(stripTop(), extents.shortSide);
    strip_.information->setImage(UIImage::imageNamed(informationImage), UIControlStateNormal);
    strip_.information->setFrame({0, 0, informationWidth, IndexStrip::kHeight});
    strip_.refresh->setFrame(
        {extents.shortSide - kRefreshInset, 0, IndexStrip::kButtonWidth, IndexStrip::kHeight});
    for (UIButton* button : {strip_.information.get(), strip_.refresh.get()})
        button->addAction(&screen, &ViewBaseController::btnAction, UIControlEventTouchUpInside);
    ticker_ = std::make_shared<IndexBarView>(
        IndexStrip::tickerFrame(stripTop(), extents.shortSide), &screen);
    toolbar_ = std::make_shared<UIToolbar>(
        Rect{0, extents.longSide - kToolbarGap, extents.shortSide, kToolbarHeight});
    toolbar_->setBarStyle(UIBarStyle::Black);
}

double CommentaryChrome::stripTop()
{
    return screenExtents().longSide - kStripGap;
}

void CommentaryChrome::addTo(UIView& root)
{
    root.addSubview(strip_.view);
    root.addSubview(ticker_);
}

void CommentaryChrome::layOut(UIInterfaceOrientation orientation)
{
    const bool turned = isLandscape(orientation);
    for (UIView* bar : {strip_.view.get(), static_cast<UIView*>(ticker_.get()),
             static_cast<UIView*>(toolbar_.get())})
        bar->setHidden(turned);
    if (turned)
        return;
    const ScreenExtents extents = screenExtents();
    strip_.view->setFrame({0, stripTop(), extents.shortSide, IndexStrip::kHeight});
    ticker_->setFrame(IndexStrip::tickerFrame(stripTop(), extents.shortSide));
    toolbar_->setFrame({0, extents.longSide - kToolbarGap, extents.shortSide, kToolbarHeight});
}
