#include "Market/View/FuturesMinuteView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "UIKit/UIEvent.h"
#include "UIKit/UITouch.h"
#include "Util/SecurityKind.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

constexpr float kPanelMargin = 5;

// The rows of the panel, in order: time, price, change, average, minute volume, open interest.
const char* const kPanelTitles[] = {"时", "现", "幅", "均", "量", "持"};

const SecurityStatic* heldStatic() {
    return DataEngine::Instance().security.securitystaticlist.get();
}

SecurityMinVal* heldValues() {
    return DataEngine::Instance().futures.securityminvallist.get();
}

// The number of held points, or `without` when no minute values are held.
int heldCount(int without) {
    const SecurityMinVal* values = heldValues();
    return values != nullptr ? int(values->minvallist.size()) : without;
}

bool validSelection(int32_t index) {
    const SecurityMinVal* values = heldValues();
    return values != nullptr && index >= 0 && index < int(values->minvallist.size());
}

}  // namespace

int FuturesMinuteView::caclCurSel(Point point) const {
    if (heldStatic() == nullptr) {
        return -1;
    }
    const float x = float(point.x - 1);
    const Rect panes{rtMin_.x, rtMin_.y, rtMin_.width + 1, rtMin_.height + rtVol_.height};
    if (!panes.contains({x, point.y})) {
        return -1;
    }
    const int count = minutePointCount();
    const int index = int((x - float(rtMin_.x)) / (float(rtMin_.width) / float(count)));
    return std::min(index, heldCount(count));
}

void FuturesMinuteView::touchesBegan(const UITouchSet& touches, const UIEvent& event) {
    GraphicViewBase::touchesBegan(touches, event);
    enableHideCursor = false;
    if (event.allTouches().size() == 1) {
        startTouchPosition = touches.front()->locationInView(this);
        selectAt(startTouchPosition);
    }
}

void FuturesMinuteView::touchesMoved(const UITouchSet& touches, const UIEvent& event) {
    enableHideCursor = false;
    if (event.allTouches().size() == 1) {
        moveendTouchPosition = touches.front()->locationInView(this);
        selectAt(moveendTouchPosition);
    }
}

void FuturesMinuteView::touchesEnded(const UITouchSet&, const UIEvent&) {
    autoHideCursor();
}

void FuturesMinuteView::selectAt(Point point) {
    selindex = caclCurSel(point);
    if (selindex != -1 && selindex != heldCount(-1)) {
        showFloatPannel(selindex);
        isShowCursor(true);
    } else {
        isShowCursor(false);
    }
}

void FuturesMinuteView::showFloatPannel(int index) {
    const SecurityStatic* staticRecord = heldStatic();
    if (staticRecord == nullptr) {
        return;
    }
    buiderFloatPanel(staticRecord->type);
    if (m_floatpanel != nullptr) {
        placeFloatPanel(index);
    }
    modifyFloatPanelValue(staticRecord->type);
}

void FuturesMinuteView::placeFloatPanel(int index) {
    if (minutePointCount() / 2 < index) {
        rtfloatpanel.x = rtMin_.x + kPanelMargin;
    } else {
        rtfloatpanel.x = rtMin_.x + rtMin_.width - kPanelMargin - m_floatpanel->frame().width;
    }
    m_floatpanel->setFrame(rtfloatpanel);
}

Rect FuturesMinuteView::initialFloatPanelFrame() const {
    return {rtMin_.x + kPanelMargin, rtMin_.y + kPanelMargin, 5.0 * Util::GetSysFontWidth(),
            7.0 * Util::GetSysFontHeight()};
}

void FuturesMinuteView::buiderFloatPanel(int32_t kind) {
    if (!isFuturesKind(securityKind(kind))) {
        return;
    }
    if (m_floatpanel != nullptr) {
        m_floatpanel->setHidden(false);
        return;
    }
    rtfloatpanel = initialFloatPanelFrame();
    m_floatpanel = std::make_shared<FloatPanel>(rtfloatpanel);
    for (const char* title : kPanelTitles) {
        m_floatpanel->addFLoatItem(std::make_shared<FloatItem>(FloatItem{title, "", UIColor::white()}));
    }
    addSubview(m_floatpanel);
}

void FuturesMinuteView::modifyFloatPanelValue(int32_t kind) {
    if (!isFuturesKind(securityKind(kind)) || m_floatpanel == nullptr || !validSelection(selindex)) {
        return;
    }
    SecurityMinValItem& point = heldValues()->minvallist[size_t(selindex)];
    m_floatpanel->modifyitem(0, point.getTimeString(), point.getTimeColor());
    m_floatpanel->modifyitem(1, point.getNewPriceString(), point.getNewPriceColor());
    m_floatpanel->modifyitem(2, point.getZFString(), point.getZFColor());
    m_floatpanel->modifyitem(3, point.getAvgPriceString(), point.getAvgPriceColor());
    m_floatpanel->modifyitem(4, point.getXSString(), point.getXSColor());
    m_floatpanel->modifyitem(5, point.getPositionString(), point.getPositionColor());
    m_floatpanel->setNeedsDisplay();
}

void FuturesMinuteView::isShowCursor(bool show) {
    if (m_floatpanel != nullptr) {
        const bool hideForNoPoint = heldValues() != nullptr && !validSelection(selindex);
        m_floatpanel->setHidden(!show || hideForNoPoint);
    }
    updateCross();
}

bool FuturesMinuteView::getFloatPannelStatus() const {
    if (selindex == -1) {
        return false;
    }
    return heldValues() == nullptr || selindex < heldCount(0);
}

void FuturesMinuteView::autoHideCursor() {
    enableHideCursor = true;
    autoHide_.arm(lifetime(), [this] { hideCursor(); });
}

void FuturesMinuteView::hideCursor() {
    if (enableHideCursor && m_floatpanel != nullptr && !m_floatpanel->isHidden()) {
        isShowCursor(false);
        enableHideCursor = false;
    }
}

void FuturesMinuteView::updateCross() {
    // A chart of a kind without a panel still shows its cross for a valid selection.
    const bool panelShown = m_floatpanel == nullptr || !m_floatpanel->isHidden();
    const SecurityMinVal* values = heldValues();
    if (!panelShown || !validSelection(selindex) || heldStatic() == nullptr) {
        crossView_->setSegments({});
        return;
    }
    const Rect rt{rtMin_.x, rtMin_.y, rtMin_.width, rtMin_.height + rtVol_.height};
    const double x = float(rt.x) + float(selindex) * float(rt.width) / float(minutePointCount());
    const double y = int(Util::mappingAsixYValue(float(pricemaxvalue_), float(priceminvalue_),
                                                 float(values->minvallist[size_t(selindex)].newprice),
                                                 float(rtMin_.y), float(rtMin_.y + rtMin_.height)));
    // The vertical line leaves a gap about the pane separator.
    crossView_->setSegments({
        {{x, rt.y + 1}, {x, rt.y + rtMin_.height - 2}},
        {{x, rt.y + rtMin_.height + 2}, {x, rt.y + rt.height - 2}},
        {{rt.x, y}, {rt.x + rt.width, y}},
    });
}
