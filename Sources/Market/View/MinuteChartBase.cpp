/*
 * Turns touches into a selected point and keeps the float panel and the cross in step with it.
 * Touch down and move both end in selectAt, which stores the index in selindex, has the subclass
 * fill the panel and then sets what is visible. A lift arms a delayed hide, which takes effect
 * only if enableHideCursor is still set; a new touch clears it.
 */
#include "Market/View/MinuteChartBase.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/View/ChartStrokes.h"
#include "Market/View/CursorAutoHide.h"
#include "Market/View/CursorStep.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIEvent.h"
#include "UIKit/UITouch.h"
#include "Util/Util.h"

#include <algorithm>

MinuteChartBase::MinuteChartBase(const Rect& frame, ViewBaseController* controller)
    : GraphicViewBase(frame, controller)
{
    fontsize = 15;
    crossView_ =
        std::make_shared<ChartCrossView>(Rect{0, 0, frame.width, frame.height}, "clrCursor");
    addSubview(crossView_);
}

MinuteChartBase::~MinuteChartBase() = default;

MinuteChartBase::LabelColumn MinuteChartBase::sideColumn(
    double width, int heldPoints, int slots) const
{
    // With 240 slots the labels stand at the right up to 119 points and at the left from 120. A
    // count of -1 also gives the right side.
    if (heldPoints < slots / 2) {
        return {rtMin_.x + rtMin_.width - width, width - kLabelGap, TextAlignment::Right};
    }
    return {rtMin_.x, width, TextAlignment::Left};
}

int MinuteChartBase::caclCurSel(Point point) const
{
    if (DataEngine::Instance().security().securitystaticlist == nullptr) {
        return -1;
    }
    const float x = float(point.x - 1);
    const Rect panes{rtMin_.x, rtMin_.y, rtMin_.width + 1, rtMin_.height + rtVol_.height};
    if (!panes.contains({x, point.y})) {
        return -1;
    }
    const int slots = slotCount();
    // The fraction is cut off: with panes from x 0, 480 wide and 240 slots, a touch at 101 becomes
    // 100 and gives index 50.
    const int index = int((x - float(rtMin_.x)) / (float(rtMin_.width) / float(slots)));
    const int held = heldPointCount();
    // The slot count replaces a held count of -1, which would otherwise win the minimum and read
    // as off the panes.
    return std::min(index, held >= 0 ? held : slots);
}

void MinuteChartBase::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    GraphicViewBase::touchesBegan(touches, event);
    enableHideCursor = false;
    // A second finger leaves the selection alone, though it has already called off a pending hide.
    if (event.allTouches().size() == 1) {
        startTouchPosition = moveprevTouchPosition = touches.front()->locationInView(this);
        selectAt(startTouchPosition);
    }
}

void MinuteChartBase::touchesMoved(const UITouchSet& touches, const UIEvent& event)
{
    enableHideCursor = false;
    if (event.allTouches().size() == 1) {
        moveendTouchPosition = touches.front()->locationInView(this);
        selectAt(moveendTouchPosition);
    }
}

void MinuteChartBase::touchesEnded(const UITouchSet&, const UIEvent&)
{
    autoHideCursor();
}

void MinuteChartBase::selectAt(Point point)
{
    selindex = caclCurSel(point);
    // Without a minute record the held count is -1, so a touch within the panes still shows the
    // cursor.
    if (selindex != -1 && selindex != heldPointCount()) {
        // The panel is filled first because showOrMakeFloatPanel unhides it; isShowCursor can then
        // hide it again when the switch is off.
        showFloatPannel(selindex);
        isShowCursor(true);
    } else {
        isShowCursor(false);
    }
}

void MinuteChartBase::showOrMakeFloatPanel(
    const Rect& frame, std::initializer_list<const char*> titles)
{
    // An existing panel keeps its first frame and titles; the arguments count only when it is
    // made.
    if (m_floatpanel != nullptr) {
        m_floatpanel->setHidden(false);
        return;
    }
    rtfloatpanel = frame;
    m_floatpanel = std::make_shared<FloatPanel>(rtfloatpanel);
    for (const char* title : titles) {
        m_floatpanel->addFLoatItem(
            std::make_shared<FloatItem>(FloatItem{title, "", UIColor::white()}));
    }
    addSubview(m_floatpanel);
}

void MinuteChartBase::isShowCursor(bool show)
{
    if (m_floatpanel != nullptr) {
        const int held = heldPointCount();
        const bool validIndex = held < 0 || (selindex >= 0 && selindex < held);
        m_floatpanel->setHidden(!show || !switchfloatpanelshow || !validIndex);
    }
    // The cross is refreshed even when there is no panel.
    updateCross();
}

int MinuteChartBase::calcMoveCurSel()
{
    const int held = heldPointCount();
    selindex = stepTowardsMove(selindex, moveprevTouchPosition, moveendTouchPosition, held);
    // Moved up only after the step, which needs both positions to tell the direction.
    moveprevTouchPosition = moveendTouchPosition;
    return held;
}

bool MinuteChartBase::getFloatPannelStatus() const
{
    if (selindex == -1) {
        return false;
    }
    const int held = heldPointCount();
    return held < 0 || selindex < held;
}

void MinuteChartBase::autoHideCursor()
{
    enableHideCursor = true;
    CursorAutoHide::arm(lifetime(), [this] { hideCursor(); });
}

void MinuteChartBase::hideCursor()
{
    if (enableHideCursor && m_floatpanel != nullptr && !m_floatpanel->isHidden()) {
        isShowCursor(false);
        // Once hidden, further calls do nothing until another lift arms the hide.
        enableHideCursor = false;
    }
}
