/*
 * Places two marks over the charts: a button that follows a point of the minute chart, and a
 * picture that removes itself after a few seconds. The picture is governed by flags in the
 * screens' shared memory, so showing it on one screen uses it up for the others.
 */
#include "Market/ViewController/ChartMarks.h"

#include "Foundation/RunLoop.h"
#include "Market/View/MinuteView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

namespace chart_marks {

std::shared_ptr<UIButton> makeInfoMineButton()
{
    constexpr double kSize = 32;
    auto button = std::make_shared<UIButton>(Rect{0, 0, kSize, kSize});
    button->setTag(15);
    button->setBackgroundColor(UIColor::clear());
    button->setTitle("⋇", UIControlStateNormal);
    button->setTitleColor(UIColor{1, 1, 0, 1}, UIControlStateNormal);
    button->titleLabel().setFont(UIFont::boldSystem(18));
    button->setHidden(true);
    return button;
}

void placeInfoMineButton(UIButton& button, const MinuteView& chart)
{
    const Rect area = chart.rtMin();
    Point at = chart.reCalcInfoMineBtnPos(area);
    // A zero height is the chart's answer for no point to mark.
    if (at.y == 0) {
        button.setHidden(true);
        return;
    }
    constexpr double kMargin = 4;
    // In a pane from 0 to 300, a point at 299 moves to 296, and the button's left edge to 284.
    if (at.x + kMargin > area.x + area.width)
        at.x = area.x + area.width - kMargin;
    if (at.x - kMargin < area.x)
        at.x = area.x + kMargin;
    button.setFrame({at.x - 12, at.y - 16, 32, 32});
    button.setHidden(false);
}

RotationHint::RotationHint()
    : image(std::make_shared<UIImageView>(Rect{0, 0, kWidth, 85}))
{
    image->setImage(UIImage::imageNamed("VtoHViewImage.png"));
}

void RotationHint::show(
    Page page, UIScrollView& scroller, const Placement& at, std::weak_ptr<const void> owner)
{
    ScreenMemory& screens = ScreenNavigator::active().memory();
    if (!screens.isMinShowTag && !screens.isKlineShowTag)
        return;
    // Taken down before the page is examined, so a hint from one page does not linger when the
    // other has none to show.
    image->removeFromSuperview();
    const Rect scroll = scroller.bounds();
    Rect frame = image->frame();
    if (page == Page::Minute && screens.isMinShowTag) {
        screens.isMinShowTag = false;
        frame.x = at.minuteLeft;
        frame.y = scroll.height * at.minuteTop;
    } else if (page == Page::KLine && screens.isKlineShowTag) {
        screens.isKlineShowTag = false;
        // With an application frame and scroller 320 wide and characters of 10, k is 274, t is 61
        // and the left edge 320 + 46 + 61 = 427, on the scroller's second page.
        const int k = int(UIScreen::mainScreen().applicationFrame().width - 4.6 * at.charWidth);
        const int t = int((k - frame.width) * 0.4);
        frame.x = scroll.width + 4.6 * at.charWidth + t;
        frame.y = scroll.height * at.klineTop;
    } else {
        return;
    }
    image->setFrame(frame);
    scroller.addSubview(image);
    const uint64_t shown = ++generation;
    RunLoop::main().postDelayed(kSeconds, std::move(owner), [this, shown] {
        if (shown == generation)
            image->removeFromSuperview();
    });
}

void RotationHint::hide()
{
    // Makes any pending removal stale, so it cannot cut short a hint shown later.
    ++generation;
    image->removeFromSuperview();
}

}  // namespace chart_marks
