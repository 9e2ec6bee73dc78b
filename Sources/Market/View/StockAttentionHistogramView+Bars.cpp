#include "Market/View/StockAttentionHistogramView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/View/AttentionCharts.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <algorithm>
#include <cmath>

namespace {

using attention_charts::Days;
using attention_charts::windowOf;

// The chart keeps room for at least this many days; fewer fill its left part.
constexpr int kMinimumSlots = 5;
// Up to this many days each gets its full date, centred in its slot.
constexpr int kFullDateDays = 6;
constexpr float kCurveWidth = 1.1f;

int32_t dateOf(const std::shared_ptr<AttentionTrendListItem>& record)
{
    return record != nullptr ? record->date : 0;
}

// Where the days stand in the plot rectangle: slot i holds the stock bar, then one pixel further
// the sector bar, each a third of a slot wide, and the price point between them.
struct DaySlots {
    DaySlots(const Rect& rt, int days)
        : area{rt.x + 2, rt.y + 1, rt.width - 4, rt.height - 3}
        , plotHeight(rt.height)
        , slot(area.width / std::max(days, kMinimumSlots))
        , bar(area.width / (3.0 * std::max(days, kMinimumSlots)))
    {
    }

    double barX(StockAttentionHistogramView::Side side, int day) const;
    double left(int day) const { return area.x + day * slot; }
    double priceX(int day) const { return left(day) + 1.5 * bar; }

    Rect area;
    double plotHeight;
    double slot;
    double bar;
};

double DaySlots::barX(StockAttentionHistogramView::Side side, int day) const
{
    return side == StockAttentionHistogramView::Side::Stock ? left(day) + 0.5 * bar
                                                            : left(day) + 1.5 * bar + 1;
}

// Every how many days a day gets its day digits, when there are more than the full-date days.
int labelStep(int days)
{
    if (days >= 20) {
        return 3;
    }
    return days >= 13 ? 2 : 1;
}

}  // namespace

void StockAttentionHistogramView::drawHistogram(GraphicsContext* context, const Rect& rt) const
{
    const auto& lists = DataEngine::Instance().attention();
    const Trend& stock = lists.stockAttentionTrendList;
    const Trend& sector = lists.plantAttentionTrendList;
    if (stock.empty() && sector.empty()) {
        return;
    }
    Side lead = stock.size() > sector.size() ? Side::Stock : Side::Sector;
    if (stock.size() == sector.size()) {
        // Equal counts: the later last date leads; on a tie the stock, unless its window starts
        // earlier than the sector's.
        const int32_t stockLast = dateOf(stock.back());
        const int32_t sectorLast = dateOf(sector.back());
        if (stockLast != sectorLast) {
            lead = stockLast > sectorLast ? Side::Stock : Side::Sector;
        } else {
            const bool stockStartsEarlier = dateOf(windowOf(stock, dspType_).front()) <
                dateOf(windowOf(sector, dspType_).front());
            lead = stockStartsEarlier ? Side::Sector : Side::Stock;
        }
    }
    drawLedBy(lead, context, rt);
}

void StockAttentionHistogramView::drawLedBy(
    Side lead, GraphicsContext* context, const Rect& rt) const
{
    const auto& lists = DataEngine::Instance().attention();
    const Days stock = windowOf(lists.stockAttentionTrendList, dspType_);
    const Days sector = windowOf(lists.plantAttentionTrendList, dspType_);
    const Side matchedSide = lead == Side::Stock ? Side::Sector : Side::Stock;
    const Days led = lead == Side::Stock ? stock : sector;
    const Days matched = lead == Side::Stock ? sector : stock;
    if (led.empty()) {
        return;
    }
    // The base day of each window gets no bar.
    const int days = int(led.size()) - 1;
    const DaySlots slots(rt, days);
    const int32_t attentionMax = attentionTop();
    const int32_t attentionMin = attentionBottom();
    auto barTop = [&](int32_t attention) {
        return int(Util::mappingAsixYValue(float(attentionMax), float(attentionMin),
            float(attention), 0.5f, float(slots.plotHeight - 2)));
    };
    // A bar runs from the value down to the area's bottom edge; a value at or below the axis
    // bottom leaves a line a pixel thin.
    auto barRect = [&](Side side, int day, int32_t attention) {
        const double top = slots.area.y + barTop(attention);
        const double bottom = slots.area.y + slots.area.height;
        return Rect{
            slots.barX(side, day), std::min(top, bottom), slots.bar, std::abs(bottom - top)};
    };
    auto colourOf = [](Side side) {
        return side == Side::Stock ? attention_charts::kStock : attention_charts::kSector;
    };
    auto drawBar = [&](Side side, int day, const AttentionTrendListItem& record) {
        const Color gradient[] = {colourOf(side), attention_charts::kBarFoot};
        Gdip::fillGradientRect(context, barRect(side, day, record.attention), gradient, 2);
    };
    if (days == 0) {
        // A single record: one plain bar of no attention in the leading list's place.
        Gdip::fillRect(context, barRect(lead, 0, 0), colourOf(lead));
        return;
    }

    pricePoints_.clear();
    auto addPricePoint = [&](int day, const AttentionTrendListItem& record) {
        const float y = float(slots.area.y) +
            int(Util::mappingAsixYValue(float(pricemaxvalue_), float(priceminvalue_),
                float(record.price), 0.5f, float(slots.plotHeight - 1)));
        pricePoints_.push_back({slots.priceX(day), y});
    };
    const double fw = StandardFonts::GetSysFontWidth();
    const int step = labelStep(days);
    const Gdip::TextStyle style{.fontSize = fontsize};
    size_t next = 1;
    for (int day = 0; day < days; ++day) {
        const auto& record = led[size_t(day) + 1];
        if (record == nullptr) {
            continue;
        }
        drawBar(lead, day, *record);
        if (lead == Side::Stock) {
            addPricePoint(day, *record);
        }
        // The other list's record of the same date, skipping those of dates this list lacks.
        for (; next < matched.size(); ++next) {
            const auto& other = matched[next];
            if (other == nullptr || other->date < record->date) {
                continue;
            }
            if (other->date == record->date) {
                drawBar(matchedSide, day, *other);
                if (lead == Side::Sector) {
                    addPricePoint(day, *other);
                }
                ++next;
            }
            break;
        }
        const Rect label{slots.left(day), rtBottomText_.y + 2, slots.slot, rtBottomText_.height};
        if (days <= kFullDateDays) {
            Gdip::drawStringInRect2(
                style, record->getDateString(), label, TextAlignment::Center, UIColor::white());
        } else if (day != 0 && day % step == 0 && day < days - step) {
            const std::string& date = record->getDateString();
            Gdip::drawStringInRect2(style, date.size() > 3 ? date.substr(3) : date,
                {label.x, label.y, 2 * fw - 5, label.height}, TextAlignment::Left,
                UIColor::white());
        }
    }
    if (days > kFullDateDays) {
        drawEndDates(led);
    }
    Gdip::drawCurveLine(context, pricePoints_.data(), int(pricePoints_.size()),
        attention_charts::kPrice, kCurveWidth, true);
}

void StockAttentionHistogramView::drawEndDates(Days days) const
{
    if (days.size() < 2 || days[1] == nullptr || days.back() == nullptr) {
        return;
    }
    const Rect strip{rtBottomText_.x - 13, rtBottomText_.y + 2, rtBottomText_.width + 26,
        rtBottomText_.height - 2};
    const Gdip::TextStyle style{.fontSize = fontsize};
    Gdip::drawStringInRect2(
        style, days[1]->getDateString(), strip, TextAlignment::Left, UIColor::white());
    Gdip::drawStringInRect2(
        style, days.back()->getDateString(), strip, TextAlignment::Right, UIColor::white());
}
