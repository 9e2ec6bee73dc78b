/*
 * Runs the Level-2 minute chart: it lays out three panes, draws them and steps the lowest one
 * through its series. A draw lays out the panes anew, draws the grid, and adds data once the
 * engine holds both a trend and the static record. A tap in the lowest pane advances `techtype`
 * and may send a request, which sets `isbusy`; the Level-2 responses clear it through
 * answerArrived and repaint. The series themselves stay in the engine, and Level2MinutePanes draws
 * them from there.
 */
#include "Market/View/Level2MinView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/View/Level2MinutePanes.h"
#include "UIKit/UITouch.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

namespace {

// The modulus for stepping through TechType, so it must equal the number of its values, which run
// from 0 without gaps.
constexpr int32_t kSeriesCount = 3;

}  // namespace

Level2MinView::Level2MinView(const Rect& frame, ViewBaseController* controller)
    : MinuteView(frame, controller)
{
    // Laid out before the first draw as well, because touchesEnded tests the Level-2 pane's
    // rectangle.
    layoutLevel2Panes(bounds());
    awaitAnswer();
}

void Level2MinView::layoutLevel2Panes(const Rect& rt)
{
    const double fontHeight = StandardFonts::GetSysFontHeight();
    rtLeftText_ = {rt.x, rt.y, 6.0 * StandardFonts::GetSysFontWidth(), rt.height};
    rtBottomText_ = {rt.x, rt.y + rt.height - fontHeight, rt.width, 0};
    // The bottom strip has no height, so the panes share the whole: 300 gives 150, 75 and 75.
    const double panes = rt.height - rtBottomText_.height;
    rtMin_ = {rt.x, 0, rt.width, float(panes * 0.5)};
    rtVol_ = {rt.x, rtMin_.y + rtMin_.height, rt.width, float(panes * 0.25)};
    rtL2tech_ = {rt.x, rtVol_.y + rtVol_.height, rt.width, float(panes * 0.25)};
}

void Level2MinView::swicthTech(int32_t type)
{
    // The type is stored unchecked; for one outside the enum drawRect leaves the pane without a
    // series. A pending wait is not ended.
    techtype = type;
    setNeedsDisplay();
}

void Level2MinView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    MinuteView::drawAsix(context, rt);
    // One point into the Level-2 pane, whose graphs start two points down and so stay clear of the
    // line.
    const double top = rtVol_.y + rtVol_.height + 1;
    const Point pts[2] = {{rtVol_.x, top}, {rtVol_.x + rtLeftText_.width + rtVol_.width, top}};
    Gdip::drawLine(context, pts, 2,
        ColorConstant::Instance().getColorWith("clrBorder").value_or(UIColor::white()), 1);
}

void Level2MinView::drawRect(const Rect&)
{
    // The chart is always drawn whole.
    layoutLevel2Panes(bounds());
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    drawAsix(context, bounds());
    const StkMinute* minute = shownTrend();
    const auto& staticRecord = DataEngine::Instance().security().securitystaticlist;
    // Without these the grid stands alone. The static record is needed because its market decides
    // how many minutes the width is divided into.
    if (minute == nullptr || minute->mins.empty() || staticRecord == nullptr) {
        return;
    }
    // The average line over the price line, as this page has always shown them.
    drawMinuteLine(context, rtMin_);
    drawAveLine(context, rtMin_);
    drawVolLine(context, rtVol_);
    drawLeftText(context, rtLeftText_);
    const Level2MinutePanes panes(
        {.pointCount = Util::getMinLen(staticRecord->market), .inset = false, .buySellCap = 241},
        {.selindex = selindex, .panelCreated = floatPanelCreated()});
    // The range check makes the cast valid, and the cast relies on TechType and Series numbering
    // the same series 0, 1 and 2.
    if (techtype >= MinuteDDX && techtype <= BuySellVolume) {
        panes.drawPane(Level2MinutePanes::Series(techtype), context, rtL2tech_);
    }
}

void Level2MinView::touchesEnded(const UITouchSet& touches, const UIEvent&)
{
    const Point point = touches.front()->locationInView(this);
    // stepSeries dereferences the static record without a check, so this test has to come first.
    if (rtL2tech_.contains(point) && !isbusy &&
        DataEngine::Instance().security().securitystaticlist != nullptr) {
        stepSeries();
    }
    // No delayed hide here: the cursor goes with the finger.
    selindex = -1;
    isShowCursor(false);
    setNeedsDisplay();
}

void Level2MinView::stepSeries()
{
    DataEngine& engine = DataEngine::Instance();
    const std::string code = engine.security().securitystaticlist->code;
    // Changed before any request, so the pane moves on at once and its graph stays empty until the
    // answer comes. From 2 the step is (2 + 1) % 3 = 0.
    techtype = (techtype + 1) % kSeriesCount;
    const auto& level2 = engine.level2();
    switch (techtype) {
    case MinuteDDX:
        // A series already held is shown without a request, and taps stay enabled.
        if (level2.minddx_ddx.empty()) {
            engine.requestLevel2MinDDX(code);
            awaitAnswer();
        }
        break;
    case OrderCountDifference:
        if (level2.mindiffer_value.empty()) {
            engine.requestLevel2MinDiffer(code);
            awaitAnswer();
        }
        break;
    default:
        if (level2.level2minbuysellvollist.empty()) {
            engine.requestLevel2BuySellVol(code);
            awaitAnswer();
        }
        break;
    }
}

// The pane waits for any Level-2 minute answer, with no time-out of its own: the page's refresh
// asks for its series again, and the engine asks again for a request left unanswered.
void Level2MinView::awaitAnswer()
{
    isbusy = true;
}

void Level2MinView::answerArrived()
{
    // Any of the three answers ends the wait, whether or not it belongs to the series on show.
    isbusy = false;
    setNeedsDisplay();
}

void Level2MinView::clearViewData()
{
    Level2MinutePanes::clearSeries();
    setNeedsDisplay();
}

void Level2MinView::reset()
{
    // Sends no request and does not repaint; taps in the Level-2 pane are ignored until an answer
    // arrives.
    techtype = MinuteDDX;
    awaitAnswer();
}
