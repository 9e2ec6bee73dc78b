#include "quote-server/answers/PlausibleMarket.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr uint32_t kSeed = 20120509;

struct Listing {
    const char* code;
    const char* name;
    int8_t type;
    int8_t digits;
    int16_t unit;
    int32_t lastclose;
    int32_t dailyVolume;  // hands, spread over the day
};

constexpr Listing kListings[] = {
    {"SH000001", "上证指数", 0, 2, 100, 305012, 28000000},
    {"SZ399001", "深证成指", 0, 2, 100, 1020050, 35000000},
    {"SH600000", "浦发银行", 3, 2, 100, 812, 420000},
    {"SH600519", "贵州茅台", 3, 2, 100, 168800, 26000},
    {"SH601318", "中国平安", 3, 2, 100, 4560, 510000},
    {"SZ000001", "平安银行", 3, 2, 100, 1085, 880000},
    {"SZ000858", "五粮液", 3, 2, 100, 14830, 150000},
    {"SCRB2410", "螺纹钢2410", 7, 0, 10, 3650, 1200000},
    {"SCRB2501", "螺纹钢2501", 7, 0, 10, 3688, 310000},
    {"DCM2501", "豆粕2501", 7, 0, 10, 3120, 860000},
};

// The minutes of the trading day: 09:30 to 11:30, then 13:01 to 15:00.
std::vector<int32_t> tradingMinutes()
{
    std::vector<int32_t> minutes;
    for (int m = 9 * 60 + 30; m <= 11 * 60 + 30; ++m)
        minutes.push_back(m / 60 * 100 + m % 60);
    for (int m = 13 * 60 + 1; m <= 15 * 60; ++m)
        minutes.push_back(m / 60 * 100 + m % 60);
    return minutes;
}

PlausibleMarket::Security walk(const Listing& listing, std::mt19937& random)
{
    PlausibleMarket::Security security;
    security.code = listing.code;
    security.name = listing.name;
    security.type = listing.type;
    security.digits = listing.digits;
    security.unit = listing.unit;
    security.lastclose = listing.lastclose;
    if (security.futures()) {
        security.settlement = listing.lastclose - 2;
        security.position = 1523400;
    }
    std::normal_distribution<double> step(0.0, 0.0008);
    std::uniform_real_distribution<double> share(0.5, 1.5);
    const std::vector<int32_t> minutes = tradingMinutes();
    const double perMinute = double(listing.dailyVolume) / double(minutes.size());
    const double scale = std::pow(10.0, listing.digits);
    double price = listing.lastclose * (1.0 + step(random) * 5);
    int64_t volume = 0;
    // An index's turnover is that of its shares, at a typical share price rather than its points.
    const bool index = listing.type == 0;
    constexpr double kIndexSharePrice = 12.0;
    double money = 0;  // in price units times shares
    double yuan = 0;   // turnover
    for (int32_t time : minutes) {
        price = std::max(1.0, price * (1.0 + step(random)));
        const int32_t traded = int32_t(perMinute * share(random)) + 1;
        volume += traded;
        money += price * traded * listing.unit;
        yuan += (index ? kIndexSharePrice : price / scale) * traded * listing.unit;
        const int32_t average = int32_t(money / double(volume * listing.unit));
        security.day.push_back({time, int32_t(std::lround(price)), int32_t(volume), average});
    }
    security.amount = int32_t(yuan / 10000.0);
    return security;
}

}  // namespace

int32_t PlausibleMarket::Security::high() const
{
    int32_t best = day.front().price;
    for (const Minute& minute : day)
        best = std::max(best, minute.price);
    return best;
}

int32_t PlausibleMarket::Security::low() const
{
    int32_t best = day.front().price;
    for (const Minute& minute : day)
        best = std::min(best, minute.price);
    return best;
}

const PlausibleMarket& PlausibleMarket::shared()
{
    static const PlausibleMarket market;
    return market;
}

PlausibleMarket::PlausibleMarket()
    : sectors_{
          {201, "BK201", "银行", {"SH600000", "SZ000001"}},
          {202, "BK202", "酿酒", {"SH600519", "SZ000858"}},
          {203, "BK203", "保险", {"SH601318"}},
      }
{
    std::mt19937 random(kSeed);
    for (const Listing& listing : kListings)
        securities_.push_back(walk(listing, random));
}

const PlausibleMarket::Sector* PlausibleMarket::sectorOf(std::string_view code) const
{
    for (const Sector& sector : sectors_) {
        if (std::find(sector.members.begin(), sector.members.end(), code) != sector.members.end())
            return &sector;
    }
    return nullptr;
}

const PlausibleMarket::Security* PlausibleMarket::find(std::string_view code) const
{
    if (code.empty())
        return nullptr;
    for (const Security& security : securities_) {
        if (security.code == code)
            return &security;
    }
    // A search keystroke sends the start of a code, with or without its market prefix.
    for (const Security& security : securities_) {
        const std::string_view whole(security.code);
        if (whole.starts_with(code) || whole.substr(2).starts_with(code))
            return &security;
    }
    return nullptr;
}

const PlausibleMarket::Security* PlausibleMarket::findShare(std::string_view code) const
{
    const Security* security = find(code);
    return security && security->share() ? security : nullptr;
}
