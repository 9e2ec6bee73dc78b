#include "Market/View/MinuteView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/StkMinute.h"
#include "UIKit/UIEvent.h"
#include "UIKit/UITouch.h"
#include "Util/Util.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kPanelMargin = 5;

// The rows of the panel, in order: time, price, change, average, volume.
const char* const kPanelTitles[] = {"时", "现", "幅", "均", "量"};

bool staticRecordHeld() {
    return DataEngine::Instance().security.securitystaticlist != nullptr;
}

}  // namespace

int MinuteView::caclCurSel(Point point) const {
    if (!staticRecordHeld()) {
        return -1;
    }
    const float x = float(point.x - 1);
    const Rect panes{rtMin_.x, rtMin_.y, rtMin_.width + 1, rtMin_.height + rtVol_.height};
    if (!panes.contains({x, point.y})) {
        return -1;
    }
    const int index = int((x - float(rtMin_.x)) / (float(rtMin_.width) / float(minutePointCount())));
    const auto& minute = DataEngine::Instance().security.stk_minute;
    const int limit = minute != nullptr ? int(minute->mins.size()) : minutePointCount();
    return std::min(index, limit);
}

void MinuteView::touchesBegan(const UITouchSet& touches, const UIEvent& event) {
    GraphicViewBase::touchesBegan(touches, event);
    enableHideCursor = false;
    if (event.allTouches().size() == 1) {
        startTouchPosition = moveprevTouchPosition = touches.front()->locationInView(this);
        selectAt(startTouchPosition);
    }
}

void MinuteView::touchesMoved(const UITouchSet& touches, const UIEvent& event) {
    enableHideCursor = false;
    if (event.allTouches().size() == 1) {
        moveendTouchPosition = touches.front()->locationInView(this);
        selectAt(moveendTouchPosition);
    }
}

void MinuteView::touchesEnded(const UITouchSet&, const UIEvent&) {
    autoHideCursor();
}

void MinuteView::selectAt(Point point) {
    selindex = caclCurSel(point);
    const auto& minute = DataEngine::Instance().security.stk_minute;
    const int noPoint = minute != nullptr ? int(minute->mins.size()) : -1;
    if (selindex != -1 && selindex != noPoint) {
        showFloatPannel(selindex);
        isShowCursor(true);
    } else {
        isShowCursor(false);
    }
}

void MinuteView::showFloatPannel(int index) {
    if (!staticRecordHeld()) {
        return;
    }
    const int32_t kind = DataEngine::Instance().security.stk_type;
    buiderFloatPanel(kind);
    placeFloatPanel(index);
    modifyFloatPanelValue();
}

void MinuteView::placeFloatPanel(int index) {
    if (index < minutePointCount() / 2) {
        rtfloatpanel.x = rtMin_.x + rtMin_.width - kPanelMargin - m_floatpanel->frame().width;
    } else {
        rtfloatpanel.x = rtMin_.x + kPanelMargin;
    }
    m_floatpanel->setFrame(rtfloatpanel);
}

Rect MinuteView::initialFloatPanelFrame(int32_t kind) const {
    const double fontHeight = Util::GetSysFontHeight();
    const double fontWidth = Util::GetSysFontWidth();
    // An index's texts are longer; the size stays what the first security shown asked for.
    const bool index = kind == 0;
    return {rtMin_.x + kPanelMargin, rtMin_.y + kPanelMargin, float((index ? 5.5 : 5.0) * fontWidth),
            float((index ? 6.5 : 6.0) * fontHeight)};
}

void MinuteView::buiderFloatPanel(int32_t kind) {
    if (m_floatpanel != nullptr) {
        m_floatpanel->setHidden(false);
        return;
    }
    rtfloatpanel = initialFloatPanelFrame(kind);
    m_floatpanel = std::make_shared<FloatPanel>(rtfloatpanel);
    for (const char* title : kPanelTitles) {
        m_floatpanel->addFLoatItem(std::make_shared<FloatItem>(FloatItem{title, "", UIColor::white()}));
    }
    addSubview(m_floatpanel);
}

void MinuteView::modifyFloatPanelValue() {
    const auto& minute = DataEngine::Instance().security.stk_minute;
    if (minute == nullptr || selindex < 0 || selindex >= int(minute->mins.size())) {
        return;
    }
    StkMinuteItem& point = minute->mins[selindex];
    m_floatpanel->modifyitem(0, point.getTimeString(), point.getTimeColor());
    m_floatpanel->modifyitem(1, point.getPriceString(), point.getPriceColor());
    m_floatpanel->modifyitem(2, point.getZFString(), point.getZFColor());
    m_floatpanel->modifyitem(3, point.getAveString(), point.getAveColor());
    m_floatpanel->modifyitem(4, point.getXSString(), point.getXSColor());
    m_floatpanel->setNeedsDisplay();
}

void MinuteView::isShowCursor(bool show) {
    if (m_floatpanel != nullptr) {
        const auto& minute = DataEngine::Instance().security.stk_minute;
        const bool validIndex = minute == nullptr || (selindex >= 0 && selindex < int(minute->mins.size()));
        m_floatpanel->setHidden(!show || !validIndex);
    }
    updateCross();
}

bool MinuteView::getFloatPannelStatus() const {
    if (selindex == -1) {
        return false;
    }
    const auto& minute = DataEngine::Instance().security.stk_minute;
    return minute == nullptr || selindex < int(minute->mins.size());
}

void MinuteView::autoHideCursor() {
    enableHideCursor = true;
    autoHide_.arm(lifetime(), [this] { hideCursor(); });
}

void MinuteView::hideCursor() {
    if (enableHideCursor && m_floatpanel != nullptr && !m_floatpanel->isHidden()) {
        isShowCursor(false);
        enableHideCursor = false;
    }
}

void MinuteView::updateCross() {
    const DataEngine& engine = DataEngine::Instance();
    const auto& minute = engine.security.stk_minute;
    const bool shown = m_floatpanel != nullptr && !m_floatpanel->isHidden() && minute != nullptr
                       && !minute->mins.empty() && engine.security.securitystaticlist != nullptr
                       && selindex >= 0 && selindex < int(minute->mins.size());
    if (!shown) {
        crossView_->setSegments({});
        return;
    }
    const Rect rt{rtMin_.x, rtMin_.y, rtMin_.width, crossHeight()};
    // The same x as the minute's point on the lines; the vertical line leaves a gap about the
    // pane separator.
    const double x = float((rt.x + 1) + selindex * (rt.width - 2) / minutePointCount());
    const double y = int(Util::mappingAsixYValue(float(prciemaxvalue_), float(priceminvalue_),
                                                 float(minute->mins[selindex].price), float(rtMin_.y),
                                                 float(rtMin_.y + rtMin_.height)));
    crossView_->setSegments({
        {{x, rt.y + 1}, {x, rt.y + rtMin_.height - 2}},
        {{x, rt.y + rtMin_.height + 3}, {x, rt.y + rt.height - 2}},
        {{rt.x, y}, {rt.x + rt.width, y}},
    });
}
