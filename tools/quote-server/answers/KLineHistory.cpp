#include "quote-server/answers/KLineHistory.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <string_view>

namespace KLineHistory {

namespace {

using namespace std::chrono;
using Security = PlausibleMarket::Security;

constexpr int kHistoryDays = 480;          // about two years of trading days
constexpr int kMinuteDays = 40;            // the minute cycles reach back two months
constexpr double kIndexSharePrice = 12.0;  // an index's turnover is counted at a share price

uint32_t seedOf(std::string_view code)
{
    uint32_t hash = 2166136261u;
    for (const char c : code)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

sys_days dayOf(int32_t yyyymmdd)
{
    return sys_days(year(yyyymmdd / 10000) / month(unsigned(yyyymmdd / 100 % 100)) /
        day(unsigned(yyyymmdd % 100)));
}

int32_t yyyymmdd(sys_days d)
{
    const year_month_day date(d);
    return int32_t(
        int(date.year()) * 10000 + int(unsigned(date.month())) * 100 + int(unsigned(date.day())));
}

// Weekdays up to and including the trading day, oldest first.
std::vector<int32_t> tradingDays(int count)
{
    std::vector<int32_t> found;
    for (sys_days d = dayOf(kTradingDay); int(found.size()) < count; d -= days{1}) {
        const unsigned dayOfWeek = weekday(d).c_encoding();
        if (dayOfWeek != 0 && dayOfWeek != 6)
            found.push_back(yyyymmdd(d));
    }
    std::reverse(found.begin(), found.end());
    return found;
}

// Turnover in units of 10,000 of `hands` traded at `price`.
int32_t amountOf(const Security& security, double price, int64_t hands)
{
    const double each =
        security.type == 0 ? kIndexSharePrice : price / std::pow(10.0, security.digits);
    return int32_t(each * double(hands) * security.unit / 10000.0);
}

int32_t atLeastOne(double price)
{
    return std::max<int32_t>(1, int32_t(std::lround(price)));
}

// The trading day from its minute points; its open interest is the one the dynamic data give.
Bar todayBar(const Security& security)
{
    Bar bar;
    bar.date = kTradingDay;
    bar.open = security.open();
    bar.high = security.high();
    bar.low = security.low();
    bar.close = security.latest().price;
    bar.volume = security.latest().volume;
    bar.amount = security.amount;
    bar.position = security.futures() ? security.position + 8600 : 0;
    return bar;
}

// Walked backwards from the previous close, so the day before the trading day closes there.
// Earlier days trade about what the trading day trades, or before the open (when the trading day
// has no bar yet) about a usual day's volume.
std::vector<Bar> dayBars(const Security& security)
{
    std::mt19937 random(seedOf(security.code));
    std::normal_distribution<double> move(0.0, 0.015);
    std::normal_distribution<double> gap(0.0, 0.004);
    std::uniform_real_distribution<double> shadow(0.0, 0.01);
    std::uniform_real_distribution<double> share(0.6, 1.4);
    const std::vector<int32_t> days = tradingDays(kHistoryDays);
    std::vector<Bar> bars(days.size());
    bars.back() = todayBar(security);
    const double earlierVolume = security.traded() ? bars.back().volume : security.usualVolume;
    double close = security.lastclose;
    int32_t position = security.position;
    for (size_t i = days.size() - 1; i-- > 0;) {
        const double previousClose = close / (1.0 + move(random));
        const double open = previousClose * (1.0 + gap(random));
        Bar& bar = bars[i];
        bar.date = days[i];
        bar.open = atLeastOne(open);
        bar.close = atLeastOne(close);
        bar.high = atLeastOne(std::max(open, close) * (1.0 + shadow(random)));
        bar.low = atLeastOne(std::min(open, close) * (1.0 - shadow(random)));
        bar.volume = int32_t(earlierVolume * share(random));
        bar.amount = amountOf(security, close, bar.volume);
        if (security.futures()) {
            bar.position = position;
            position = std::max(1000, position - int32_t(std::lround(gap(random) * 1e6)));
        }
        close = previousClose;
    }
    if (!security.traded())
        bars.pop_back();
    return bars;
}

// Week bars end on the last trading day of a Monday-to-Friday week, month bars on the last
// trading day of the month.
int64_t weekOf(int32_t date)
{
    const sys_days d = dayOf(date);
    return (d - days{weekday(d).iso_encoding() - 1}).time_since_epoch().count();
}

int64_t monthOf(int32_t date)
{
    return date / 100;
}

void fold(Bar& into, const Bar& bar)
{
    into.date = bar.date;
    into.high = std::max(into.high, bar.high);
    into.low = std::min(into.low, bar.low);
    into.close = bar.close;
    into.volume += bar.volume;
    into.amount += bar.amount;
    into.position = bar.position;
}

std::vector<Bar> grouped(const std::vector<Bar>& dayBars, int64_t (*period)(int32_t))
{
    std::vector<Bar> bars;
    for (const Bar& bar : dayBars) {
        if (!bars.empty() && period(bars.back().date) == period(bar.date))
            fold(bars.back(), bar);
        else
            bars.push_back(bar);
    }
    return bars;
}

struct Tick {
    int32_t hhmm = 0;
    int32_t price = 0;
    int32_t volume = 0;  // traded in this minute
};

// The trading day's own minutes.
std::vector<Tick> todayTicks(const Security& security)
{
    std::vector<Tick> ticks;
    int32_t before = 0;
    for (const PlausibleMarket::Minute& minute : security.day) {
        ticks.push_back({minute.time, minute.price, minute.volume - before});
        before = minute.volume;
    }
    return ticks;
}

// An earlier day's minutes, at the given times: a path from its open to its close that stays
// within its range.
std::vector<Tick> pastTicks(
    const Security& security, const Bar& bar, const std::vector<int32_t>& minutes)
{
    std::mt19937 random(seedOf(security.code) ^ uint32_t(bar.date));
    std::normal_distribution<double> wiggle(0.0, 0.3);
    const double range = std::max(1, bar.high - bar.low);
    const int64_t perMinute = std::max<int64_t>(1, bar.volume / int64_t(minutes.size()));
    std::vector<Tick> ticks;
    double drift = 0;
    for (size_t i = 0; i < minutes.size(); ++i) {
        const double along = double(i) / double(minutes.size() - 1);
        drift = drift * 0.9 + wiggle(random);
        const double price = bar.open + (bar.close - bar.open) * along +
            drift * range * std::sin(along * std::numbers::pi) / 3.0;
        ticks.push_back({minutes[i], std::clamp(int32_t(std::lround(price)), bar.low, bar.high),
            int32_t(perMinute)});
    }
    ticks.back().price = bar.close;
    return ticks;
}

// The end of the period of `minutes` that a minute belongs to: the morning's periods count from
// 09:30, the afternoon's from 13:00; the opening minute joins the first period.
int32_t periodEnd(int32_t hhmm, int minutes)
{
    if (minutes == 1)
        return hhmm;
    const int clock = hhmm / 100 * 60 + hhmm % 100;
    const int start = clock <= 11 * 60 + 30 ? 9 * 60 + 30 : 13 * 60;
    const int index = std::max(0, clock - start - 1) / minutes;
    const int end = start + (index + 1) * minutes;
    return end / 60 * 100 + end % 60;
}

void appendMinuteBars(const Security& security, int32_t date, const std::vector<Tick>& ticks,
    int minutes, int32_t position, std::vector<Bar>& bars)
{
    int32_t current = -1;
    for (const Tick& tick : ticks) {
        const int32_t end = periodEnd(tick.hhmm, minutes);
        if (end != current) {
            current = end;
            Bar bar;
            bar.date = packedMinute(date, end);
            bar.open = bar.high = bar.low = tick.price;
            bar.position = position;
            bars.push_back(bar);
        }
        Bar& bar = bars.back();
        bar.high = std::max(bar.high, tick.price);
        bar.low = std::min(bar.low, tick.price);
        bar.close = tick.price;
        bar.volume += tick.volume;
        bar.amount += amountOf(security, tick.price, tick.volume);
    }
}

// Earlier days' minutes run as far as the trading day's so far; before the open, all day.
std::vector<Bar> minuteBars(const Security& security, int minutes)
{
    const std::vector<Bar> days = dayBars(security);
    const std::vector<Tick> today = todayTicks(security);
    std::vector<int32_t> earlierMinutes;
    for (const Tick& tick : today)
        earlierMinutes.push_back(tick.hhmm);
    if (earlierMinutes.empty())
        earlierMinutes = PlausibleMarket::tradingMinutes(PlausibleMarket::kClose);
    std::vector<Bar> bars;
    for (size_t i = days.size() - kMinuteDays; i < days.size(); ++i) {
        const bool tradingDay = days[i].date == kTradingDay;
        const std::vector<Tick> ticks =
            tradingDay ? today : pastTicks(security, days[i], earlierMinutes);
        appendMinuteBars(security, days[i].date, ticks, minutes, days[i].position, bars);
    }
    return bars;
}

}  // namespace

int32_t packedMinute(int32_t date, int32_t hhmm)
{
    const int32_t year = date / 10000, month = date / 100 % 100, day = date % 100;
    return year << 20 | month << 16 | day << 11 | (hhmm / 100) << 6 | hhmm % 100;
}

std::vector<Bar> bars(const Security& security, int cycle)
{
    constexpr int kMinutes[] = {0, 1, 5, 15, 30, 60};
    if (cycle >= 1 && cycle <= 5)
        return minuteBars(security, kMinutes[cycle]);
    switch (cycle) {
    case 7: return dayBars(security);
    case 8: return grouped(dayBars(security), weekOf);
    case 9: return grouped(dayBars(security), monthOf);
    default: return {};
    }
}

}  // namespace KLineHistory
