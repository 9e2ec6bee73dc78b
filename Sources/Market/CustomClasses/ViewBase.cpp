/*
 * Ties a self-drawn view to the data engine and to the screen that made it. The constructor
 * registers the view as an observer and keeps the screen's lifetime token beside a bare pointer;
 * ownerController tests that token at each call before giving the pointer out. The other methods
 * are helpers for drawn views, and a touch reaches the top screen through the navigator, not
 * through the owner.
 */
#include "Market/CustomClasses/ViewBase.h"

#include "Foundation/WallClock.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UILabel.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"

ViewBase::ViewBase(const Rect& frame, ViewBaseController* controller)
    : UIView(frame)
    , ownerController_(controller)
{
    if (controller != nullptr) {
        ownerAlive_ = controller->lifetime();
    }
    DataEngine::Instance().observer->attachObserver(this, false);
    setBackgroundColor(ColorConstant::Instance().getColorWith("clrBK").value_or(UIColor::black()));
    setMultipleTouchEnabled(true);
    setAlpha(1.0);
}

// Leaving the engine's receivers is the receiver base's own work, done as it is destroyed.
ViewBase::~ViewBase() = default;

ViewBaseController* ViewBase::ownerController() const
{
    return ownerAlive_.expired() ? nullptr : ownerController_;
}

void ViewBase::drawnoDatatext(GraphicsContext*, const Rect& rt) const
{
    const UIColor color =
        ColorConstant::Instance().getColorWith("clrListTitleText").value_or(UIColor::white());
    Gdip::drawStringInRect2(
        {.fontSize = 20, .verticallyCentred = true}, "暂无数据!", rt, TextAlignment::Left, color);
}

void ViewBase::setTextAlignment(TextAlignment alignment, UIAlertView* alert, int index)
{
    if (UILabel* label = findSubViewIn<UILabel>(alert, index)) {
        label->setTextAlignment(alignment);
    }
}

bool ViewBase::checkUpdateStatus(int market)
{
    const LocalTime now = WallClock::localNow();
    // The time becomes one number, hours times 100 plus minutes: 09:15 is 915 and 15:20 is 1520.
    // Both ends count and seconds are dropped, so a window lasts through the whole of its last
    // minute.
    const int t = now.hour * 100 + now.minute;
    switch (market) {
    case 0: return t >= 915 && t <= 1520;
    case 1:
    case 2:
    case 9:
    case 10:
    case 11:
    case 12: return t >= 850 && t <= 1520;
    case 3: return t >= 850 && t <= 1620;
    // A market without a case of its own counts as open at any hour.
    default: return true;
    }
}

void ViewBase::findStock()
{
    ScreenNavigator::active().findStock();
}

// A touch on any drawn view closes the function menu of the screen on top.
void ViewBase::touchesBegan(const UITouchSet&, const UIEvent&)
{
    ScreenNavigator* navigator = ScreenNavigator::current();
    if (auto* top = navigator != nullptr ? dynamic_cast<ViewBaseController*>(navigator->topScreen())
                                         : nullptr)
        top->removeMenuViewAnimate();
}
