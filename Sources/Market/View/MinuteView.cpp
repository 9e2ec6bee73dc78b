/*
 * Lays out the panes and keeps the chart's ranges in step with the engine's records. A minute
 * answer goes through responseMinute to reCalcData, which completes the trend, works out the price
 * and volume ranges, then moves the cross and asks for a redraw. The price range is built around
 * the previous close, which puts that price at the middle grid line. Clearing drops the records,
 * while a reset touches only the cursor.
 */
#include "Market/View/MinuteView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Util/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

MinuteView::MinuteView(const Rect& frame, ViewBaseController* controller)
    : MinuteChartBase(frame, controller)
{
    layoutPanes(frame.size());
}

MinuteView::~MinuteView() = default;

StkMinute* MinuteView::shownTrend()
{
    const DataEngine& engine = DataEngine::Instance();
    return engine.minuteTrendOf(engine.security().stk_code);
}

void MinuteView::layoutPanes(const Size& size)
{
    const double width = size.width;
    const double height = size.height;
    const double fontHeight = StandardFonts::GetSysFontHeight();
    // The bottom strip has no height: the two panes share the whole height, and the left strip
    // is only where the labels stand over them.
    rtTopText_ = {0, 0, width, fontHeight};
    rtBottomText_ = {0, height - fontHeight, width, 0};
    // The two strips above are set first because their heights are read here. The label strip ends
    // one text line short of the view's height.
    rtLeftText_ = {0, 0, 6.0 * StandardFonts::GetSysFontWidth(),
        height - rtBottomText_.height - rtTopText_.height};
    // A view 300 high gives a price pane of 210 and, directly below it, a volume pane of 90.
    const double panes = height - rtBottomText_.height;
    rtMin_ = {0, 0, width, float(panes * 0.7)};
    rtVol_ = {0, rtMin_.y + rtMin_.height, width, float(panes * 0.3)};
}

int MinuteView::minutePointCount()
{
    const DataEngine& engine = DataEngine::Instance();
    if (engine.security().minLineDspNum != 0) {
        return engine.security().minLineDspNum;
    }
    const auto& staticRecord = engine.security().securitystaticlist;
    // Without a static record the length is that of market 0.
    return Util::getMinLen(staticRecord ? staticRecord->market : 0);
}

void MinuteView::getMaxMinPriceValue(const StkMinute* minute, int32_t& max, int32_t& min)
{
    if (minute == nullptr || minute->mins.empty() || minute->closeprice <= 0) {
        return;
    }
    // Worked in 64 bits, since the close times the percentage can exceed 32 bits: 30,000,000 times
    // 100 does.
    const int64_t close = minute->closeprice;
    int64_t high = close;
    int64_t low = close;
    for (const StkMinuteItem& point : minute->mins) {
        for (int32_t value : {point.ave, point.price}) {
            // A value of 0 or below is no price; counting it would drag the low down and flatten
            // the curve.
            if (value > 0) {
                high = std::max<int64_t>(high, value);
                low = std::min<int64_t>(low, value);
            }
        }
    }
    const int64_t distance = std::max(high - close, close - low);
    // Rounded up so that the extremes fit. With a close of 3000, a high of 3040 and a low of 2990,
    // the distance is 40, or 1.33 per cent, which becomes 2; half is then 60 and the range 2940 to
    // 3060.
    const int64_t percent = int64_t(std::ceil(float(distance) / float(close) * 100.0f));
    const int64_t half = close * percent / 100;
    max = int32_t(std::clamp<int64_t>(close + half, INT32_MIN, INT32_MAX));
    min = int32_t(std::clamp<int64_t>(close - half, INT32_MIN, INT32_MAX));
}

void MinuteView::getMaxMinPriceValueEx(const Stkdynamic* dynamic, int32_t& max, int32_t& min)
{
    if (dynamic == nullptr) {
        return;
    }
    const int64_t close = dynamic->lastclose;
    // A close of 1000 with a high of 1030 and a low of 950 gives a distance of 50 and a range of
    // 950 to 1050.
    const int64_t distance =
        std::max(std::llabs(dynamic->high - close), std::llabs(dynamic->low - close));
    max = int32_t(std::clamp<int64_t>(close + distance, INT32_MIN, INT32_MAX));
    min = int32_t(std::clamp<int64_t>(close - distance, INT32_MIN, INT32_MAX));
}

void MinuteView::getMaxMinVolValue(const StkMinute* minute, int32_t& max, int32_t& min)
{
    if (minute == nullptr || minute->mins.empty()) {
        return;
    }
    // Both start at 0, so for volumes of 40 and 90 the smallest stays 0 and is then raised to 1,
    // giving a range of 1 to 90.
    int32_t largest = 0;
    int32_t smallest = 0;
    for (const StkMinuteItem& point : minute->mins) {
        largest = std::max(largest, point.xs);
        smallest = std::min(smallest, point.xs);
    }
    if (smallest == 0) {
        smallest = 1;
    }
    if (largest == 0) {
        largest = 1;
    }
    // Volumes that are all 0 arrive here as 1 and 1 and leave as 1 and 2, so the range has a
    // height to scale by.
    if (smallest == largest) {
        largest = smallest + 1;
    }
    max = largest;
    min = smallest;
}

void MinuteView::reCalcData()
{
    DataEngine& engine = DataEngine::Instance();
    const StkMinute* minute = shownTrend();
    if (minute == nullptr || engine.security().stk_dynamic == nullptr) {
        return;
    }
    // The points are completed before the ranges are read from them.
    engine.completeMinuteTrend();
    // Starting from the held range matters: the range methods leave their outputs alone when a
    // record gives them nothing to work with.
    int32_t priceMax = prciemaxvalue_;
    int32_t priceMin = priceminvalue_;
    if (engine.security().stk_type == 0) {
        getMaxMinPriceValue(minute, priceMax, priceMin);
    } else {
        getMaxMinPriceValueEx(engine.security().stk_dynamic.get(), priceMax, priceMin);
    }
    getMaxMinVolValue(minute, volmaxvalue_, volminvalue_);
    if (priceMax == priceMin) {
        // No move yet: ten per cent either side of the previous close. Without a previous close
        // that would be an empty range, so the one held stays.
        const double close = minute->closeprice;
        // A previous close of 1000 gives a range of 900 to 1100.
        if (close > 0) {
            priceMax = int32_t(close + close * 0.1);
            priceMin = int32_t(close + close * -0.1);
        } else {
            priceMax = prciemaxvalue_;
            priceMin = priceminvalue_;
        }
    }
    prciemaxvalue_ = priceMax;
    priceminvalue_ = priceMin;
    // The cross maps its price through the range, so it follows the new values.
    updateCross();
    setNeedsDisplay();
}

void MinuteView::responseMinute(int32_t)
{
    // Touches are enabled again even when reCalcData found nothing to work on.
    reCalcData();
    setUserInteractionEnabled(true);
}

std::optional<std::string> MinuteView::getTitle() const
{
    const auto& staticRecord = DataEngine::Instance().security().securitystaticlist;
    if (staticRecord == nullptr) {
        return std::nullopt;
    }
    return staticRecord->getNameString();
}

void MinuteView::clearViewData()
{
    setUserInteractionEnabled(true);
    DataEngine& engine = DataEngine::Instance();
    using Shown = DataEngine::ShownRecord;
    engine.forgetShown({Shown::SecurityStatic, Shown::Quote, Shown::OrderBook,
        Shown::TickPagePosition, Shown::MarketBreadth, Shown::MinuteTrend, Shown::UpDownCounts});
    // Comes after the records are dropped, so that the cross is worked out without the old trend.
    updateCross();
    setNeedsDisplay();
}

void MinuteView::reset()
{
    setUserInteractionEnabled(true);
    // With no selection and the panel hidden, updateCross empties the cross. The panel itself is
    // kept for the next use.
    selindex = -1;
    if (m_floatpanel != nullptr) {
        m_floatpanel->setHidden(true);
    }
    updateCross();
}
