#include "Market/ViewController/LandscapePair.h"

#include "Market/CustomClasses/CustomToolBar.h"
#include "Market/CustomClasses/HorizontalViewNavToolBar.h"
#include "Market/ViewController/LandscapeKLinePage.h"
#include "Market/ViewController/LandscapeMinutePage.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewAnimation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kToMinuteTitle = "分时";
constexpr const char* kToKLineTitle = "K线";

}  // namespace

Size landscapeScreenSize()
{
    const Rect bounds = UIScreen::mainScreen().bounds();
    return {std::trunc(std::max(bounds.width, bounds.height)),
        std::trunc(std::min(bounds.width, bounds.height))};
}

LandscapePair::LandscapePair(
    std::shared_ptr<LandscapeMinutePage> minutePage, std::shared_ptr<LandscapeKLinePage> klinePage)
    : minutePage_(std::move(minutePage))
    , klinePage_(std::move(klinePage))
{
}

LandscapePair::~LandscapePair() = default;

void LandscapePair::loadViews(UIView& root, ViewBaseController* host,
    HViewNavToolBarOperation* barOperation, CustomToolBarOperation* toolOperation)
{
    const Size screen = landscapeScreenSize();
    navbar_ =
        std::make_shared<HorizontalViewNavToolBar>(Rect{0, 0, screen.width, kNavBarHeight}, host);
    navbar_->setSwitchBtnTitle(kToKLineTitle);
    navbar_->attach(barOperation);
    navbar_->setHidden(true);

    customtoolbarH = std::make_shared<CustomToolBar>(
        Rect{0, screen.height - kToolBarHeight, screen.width, kToolBarHeight}, host);
    customtoolbarH->attach(toolOperation);

    mHView = std::make_shared<UIView>(
        Rect{0, kNavBarHeight, 2 * screen.width, screen.height - kNavBarHeight});
    mHView->setBackgroundColor(UIColor::black());
    mHView->setHidden(true);
    root.addSubview(mHView);
    loadHorizViewWithPage(Half::Minute);
    loadHorizViewWithPage(Half::KLine);
    klinePage_->view()->setHidden(true);
    root.addSubview(navbar_);
}

void LandscapePair::loadHorizViewWithPage(Half half)
{
    const Rect area = mHView->bounds();
    if (half == Half::Minute) {
        const std::shared_ptr<UIView>& page = minutePage_->view();
        page->setFrame({0, 0, area.width, area.height});
        mHView->addSubview(page);
        return;
    }
    const std::shared_ptr<UIView>& page = klinePage_->view();
    page->setFrame({area.width / 2, 0, area.width, area.height});
    mHView->addSubview(page);
    Rect bar = customtoolbarH->frame();
    bar.x = area.width / 2;
    bar.y = area.height - kToolBarHeight;
    customtoolbarH->setFrame(bar);
    mHView->addSubview(customtoolbarH);
}

void LandscapePair::setShown(bool shown)
{
    mHView->setHidden(!shown);
    navbar_->setHidden(!shown);
    customtoolbarH->setHidden(!shown);
}

bool LandscapePair::isShown() const
{
    return !mHView->isHidden();
}

void LandscapePair::showMinHView(bool animate)
{
    navbar_->setSwitchBtnTitle(kToKLineTitle);
    slideTo(0, animate);
}

void LandscapePair::showKLineHView(bool animate)
{
    navbar_->setSwitchBtnTitle(kToMinuteTitle);
    slideTo(-mHView->frame().width * 0.5, animate);
}

// The half left behind is hidden once the container has stopped, so that a frame draws only the
// page in sight; while the container slides both show.
void LandscapePair::slideTo(double left, bool animate)
{
    Rect frame = mHView->frame();
    frame.x = left;
    const std::shared_ptr<UIView>& behind = left >= 0 ? klinePage_->view() : minutePage_->view();
    if (!animate) {
        mHView->setFrame(frame);
        minutePage_->view()->setHidden(behind == minutePage_->view());
        klinePage_->view()->setHidden(behind == klinePage_->view());
        return;
    }
    minutePage_->view()->setHidden(false);
    klinePage_->view()->setHidden(false);
    UIViewAnimation::beginAnimations("animationID");
    UIViewAnimation::setAnimationDuration(kSlideSeconds);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    const std::weak_ptr<UIView> container = mHView;
    const std::weak_ptr<UIView> behindPage = behind;
    UIViewAnimation::setAnimationDidStop([container, behindPage, left](const std::string&, bool) {
        const std::shared_ptr<UIView> slid = container.lock();
        const std::shared_ptr<UIView> page = behindPage.lock();
        if (slid && page && slid->frame().x == left)
            page->setHidden(true);
    });
    mHView->setFrame(frame);
    UIViewAnimation::commitAnimations();
}

LandscapePair::Half LandscapePair::shownHalf() const
{
    return mHView->frame().x >= 0 ? Half::Minute : Half::KLine;
}

void LandscapePair::setMinuteViewUserInteractionEnabled(bool enabled)
{
    minutePage_->setMinuteViewUserInteractionEnabled(enabled);
    klinePage_->setMinuteViewUserInteractionEnabled(enabled);
}
