/*
 * Builds a made-up but believable market from a seed and a clock, and answers lookups in it. A
 * listing, fixed or drawn, gives a security's starting figures, and a random walk turns it into
 * one point per trading minute up to the clock. The prices, turnover and changes of a security are
 * all taken from that walk, so they agree with each other. One market is built on first use and
 * shared from then on; the choice of seed and clock must be made before that.
 */
#include "quote-server/answers/PlausibleMarket.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace {

// The starting figures of one security. Prices are whole numbers scaled by digits: 812 with two
// digits is 8.12, and 32150 with three is 32.150. The code must begin with a two-letter market
// prefix, since find() skips two characters to match without it.
struct Listing {
    std::string code;
    std::string name;
    std::string initials;
    int8_t type;
    int8_t digits;
    int16_t unit;
    int32_t lastclose;
    int32_t dailyVolume;  // hands, spread over the day
};

constexpr int8_t kIndex = 0;
constexpr int8_t kShare = 3;
// The other share kind, whose chart screens show the turnover and the Level-2 indicators; its
// prices carry three decimals.
constexpr int8_t kListedShare = 1;
constexpr int8_t kFutures = 7;
// The Shanghai A-share list of the default market runs to three pages, so a list screen has
// pages to turn.
constexpr std::size_t kDefaultShanghaiListRows = 45;

// The default market; its kind-1 shares come last, so that the walks of the others stay as they
// were before them.
const std::vector<Listing> kListings = {
    {"SH000001", "上证指数", "SZZS", kIndex, 2, 100, 305012, 28000000},
    {"SZ399001", "深证成指", "SZCZ", kIndex, 2, 100, 1020050, 35000000},
    {"SH600000", "浦发银行", "PFYH", kShare, 2, 100, 812, 420000},
    {"SH600519", "贵州茅台", "GZMT", kShare, 2, 100, 168800, 26000},
    {"SH601318", "中国平安", "ZGPA", kShare, 2, 100, 4560, 510000},
    {"SZ000001", "平安银行", "PAYH", kShare, 2, 100, 1085, 880000},
    {"SZ000858", "五粮液", "WLY", kShare, 2, 100, 14830, 150000},
    {"SCRB2410", "螺纹钢2410", "LWG2410", kFutures, 0, 10, 3650, 1200000},
    {"SCRB2501", "螺纹钢2501", "LWG2501", kFutures, 0, 10, 3688, 310000},
    {"DCM2501", "豆粕2501", "DP2501", kFutures, 0, 10, 3120, 860000},
    {"SH600036", "招商银行", "ZSYH", kListedShare, 3, 100, 32150, 640000},
    {"SZ000002", "万科Ａ", "WKA", kListedShare, 3, 100, 13420, 930000},
};

// A word of a drawn name, with the pinyin initials a search types for it.
struct Word {
    const char* name;
    const char* initials;
};

// Another seed's market: the two indexes, then shares and contracts of its own drawn from it.
std::vector<Listing> drawnListings(std::mt19937& random)
{
    static constexpr Word kPlaces[] = {{"海东", "HD"}, {"岭南", "LN"}, {"江北", "JB"},
        {"塞上", "SS"}, {"天府", "TF"}, {"齐鲁", "QL"}};
    static constexpr Word kTrades[] = {
        {"银行", "YH"}, {"酒业", "JY"}, {"保险", "BX"}, {"制药", "ZY"}, {"物流", "WL"}};
    static constexpr Word kRebar = {"螺纹钢", "LWG"};
    static constexpr Word kSoybeanMeal = {"豆粕", "DP"};
    static constexpr const char* kMonths[] = {"2503", "2505", "2509", "2601"};
    // Takes the first two rows of the default market, so the indexes must stay at its head.
    std::vector<Listing> listings(kListings.begin(), kListings.begin() + 2);
    auto draw = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    const int shares = draw(3, 6);
    for (int i = 0; i < shares; ++i) {
        const bool shanghai = i % 2 == 0;
        // Four drawn digits after the prefix always make a six-digit code, such as SH603000.
        const std::string code = (shanghai ? "SH60" : "SZ00") + std::to_string(draw(3000, 5999));
        const Word& place = kPlaces[draw(0, 5)];
        // Trades are taken in turn, not drawn, so the first three shares are a bank, a liquor
        // maker and an insurer.
        const Word& trade = kTrades[std::size_t(i) % std::size(kTrades)];
        const bool listed = i % 3 == 1;
        // Drawn at two decimals; a share with three gets it times ten, so 9000 becomes 90000 and
        // still means 90.
        const int32_t lastclose = draw(400, 9000);
        listings.push_back({code, std::string(place.name) + trade.name,
            std::string(place.initials) + trade.initials, listed ? kListedShare : kShare,
            int8_t(listed ? 3 : 2), 100, listed ? lastclose * 10 : lastclose, draw(50000, 900000)});
    }
    const int rebars = draw(1, 3);
    // Months are taken in order, so no two of these contracts share a code.
    for (int i = 0; i < rebars; ++i)
        listings.push_back({std::string("SCRB") + kMonths[i], std::string(kRebar.name) + kMonths[i],
            std::string(kRebar.initials) + kMonths[i], kFutures, 0, 10, draw(3200, 4200),
            draw(200000, 1500000)});
    // Initialisers in braces are evaluated left to right, which keeps the draws in a fixed order
    // for a given seed.
    listings.push_back({std::string("DCM") + kMonths[draw(0, 3)], kSoybeanMeal.name,
        kSoybeanMeal.initials, kFutures, 0, 10, draw(2800, 3600), draw(300000, 900000)});
    return listings;
}

PlausibleMarket::Security walk(
    const Listing& listing, const std::vector<int32_t>& minutes, std::mt19937& random)
{
    PlausibleMarket::Security security;
    security.code = listing.code;
    security.name = listing.name;
    security.initials = listing.initials;
    security.type = listing.type;
    security.digits = listing.digits;
    security.unit = listing.unit;
    security.lastclose = listing.lastclose;
    security.usualVolume = listing.dailyVolume;
    if (security.futures()) {
        // Only futures get a settlement price and a position: a last close of 3650 gives a
        // settlement of 3648.
        security.settlement = listing.lastclose - 2;
        security.position = 1523400;
    }
    std::normal_distribution<double> step(0.0, 0.0008);
    std::uniform_real_distribution<double> share(0.5, 1.5);
    // The day's volume is spread over the minutes so far: 420000 hands make about 1743 a minute
    // over a full day of 241, but about 13548 over the 31 up to 10:00. The floor of 1 avoids
    // dividing by zero before the opening.
    const double perMinute =
        double(listing.dailyVolume) / double(std::max<size_t>(1, minutes.size()));
    const double scale = std::pow(10.0, listing.digits);
    // The opening gap is five times a usual minute's step, a deviation of 0.4% from the last
    // close.
    double price = listing.lastclose * (1.0 + step(random) * 5);
    int64_t volume = 0;
    // An index's turnover is that of its shares, at a typical share price rather than its points.
    const bool index = listing.type == kIndex;
    constexpr double kIndexSharePrice = 12.0;
    double money = 0;  // in price units times shares
    double yuan = 0;   // turnover
    for (int32_t time : minutes) {
        // The price stays unrounded between steps, and the floor of 1 keeps it from rounding to
        // zero.
        price = std::max(1.0, price * (1.0 + step(random)));
        // At least one hand trades each minute, so the volume divided by below is never zero.
        const int32_t traded = int32_t(perMinute * share(random)) + 1;
        volume += traded;
        money += price * traded * listing.unit;
        yuan += (index ? kIndexSharePrice : price / scale) * traded * listing.unit;
        const int32_t average = int32_t(money / double(volume * listing.unit));
        // Volume and average run from the opening to this minute; they are not the minute's own.
        security.day.push_back({time, int32_t(std::lround(price)), int32_t(volume), average});
    }
    // Turnover is told in ten thousands: 420000 hands of 100 shares at 8.12 come to 34104.
    security.amount = int32_t(yuan / 10000.0);
    return security;
}

}  // namespace

const PlausibleMarket::Minute& PlausibleMarket::Security::latest() const
{
    // Static, because a reference to it is returned; callers need no check of their own for an
    // empty day.
    static const Minute kNoTrade;
    return traded() ? day.back() : kNoTrade;
}

int32_t PlausibleMarket::Security::open() const
{
    return traded() ? day.front().price : 0;
}

int32_t PlausibleMarket::Security::high() const
{
    int32_t best = open();
    for (const Minute& minute : day)
        best = std::max(best, minute.price);
    return best;
}

int32_t PlausibleMarket::Security::low() const
{
    // Starts from the opening price, as a start from 0 would leave the low at 0 on any day with
    // trades.
    int32_t best = open();
    for (const Minute& minute : day)
        best = std::min(best, minute.price);
    return best;
}

int32_t PlausibleMarket::Security::change() const
{
    return traded() ? latest().price - lastclose : 0;
}

std::vector<int32_t> PlausibleMarket::tradingMinutes(int32_t clock)
{
    std::vector<int32_t> minutes;
    for (const auto& [from, to] : {std::pair{9 * 60 + 30, 11 * 60 + 30}, {13 * 60 + 1, 15 * 60}}) {
        for (int m = from; m <= to; ++m) {
            // Counting in minutes since midnight steps correctly over the hour: 599 gives 959 and
            // 600 gives 1000.
            const int32_t time = m / 60 * 100 + m % 60;
            // Times only rise, so the first one past the clock ends the list. A clock of 1200
            // gives the 121 morning minutes, and one before 930 gives none.
            if (time > clock)
                return minutes;
            minutes.push_back(time);
        }
    }
    return minutes;
}

namespace {

PlausibleMarket::Choice& chosen()
{
    static PlausibleMarket::Choice choice;
    return choice;
}

}  // namespace

void PlausibleMarket::choose(const Choice& choice)
{
    // Has no effect on the market once shared() has been called, as that builds it only once.
    chosen() = choice;
}

const PlausibleMarket& PlausibleMarket::shared()
{
    // Built by the first call, even if several threads arrive together, and constant afterwards,
    // so pointers into it last as long as the program.
    static const PlausibleMarket market(chosen());
    return market;
}

PlausibleMarket::PlausibleMarket(const Choice& choice)
{
    // One generator serves all draws and walks in turn, so a new listing, or a clock that adds
    // minutes, changes the walks of the securities after it.
    std::mt19937 random(choice.seed);
    const std::vector<int32_t> minutes = tradingMinutes(choice.clock);
    if (choice.seed == kDefaultSeed) {
        for (const Listing& listing : kListings)
            securities_.push_back(walk(listing, minutes, random));
        sectors_ = {
            {201, "BK201", "银行", {"SH600000", "SZ000001", "SH600036"}},
            {202, "BK202", "酿酒", {"SH600519", "SZ000858"}},
            {203, "BK203", "保险", {"SH601318"}},
        };
        shanghaiListRows_ = kDefaultShanghaiListRows;
        return;
    }
    // All listings are drawn before the first walk, so the clock does not change which securities
    // a seed gives.
    for (const Listing& listing : drawnListings(random))
        securities_.push_back(walk(listing, minutes, random));
    // The shares go round the three sectors.
    sectors_ = {{201, "BK201", "金融", {}}, {202, "BK202", "消费", {}}, {203, "BK203", "工业", {}}};
    std::size_t next = 0;
    for (const Security& security : securities_) {
        // Five shares would go to the sectors 201, 202, 203, 201 and 202.
        if (security.share())
            sectors_[next++ % sectors_.size()].members.push_back(security.code);
    }
    shanghaiListRows_ = std::size_t(std::uniform_int_distribution<int>(4, 30)(random));
}

const PlausibleMarket::Sector* PlausibleMarket::sectorOf(std::string_view code) const
{
    for (const Sector& sector : sectors_) {
        // Members are full codes, so the text must carry its market prefix, unlike in find().
        if (std::find(sector.members.begin(), sector.members.end(), code) != sector.members.end())
            return &sector;
    }
    return nullptr;
}

const PlausibleMarket::Security* PlausibleMarket::find(std::string_view code) const
{
    if (code.empty())
        return nullptr;
    // Whole codes are tried across the market first, so that an exact code is not lost to an
    // earlier security that merely starts with it.
    for (const Security& security : securities_) {
        if (security.code == code)
            return &security;
    }
    // A search keystroke sends the start of a code, with or without its market prefix.
    for (const Security& security : securities_) {
        // The first match in listing order wins: 000001 finds the index SH000001 before the share
        // SZ000001.
        const std::string_view whole(security.code);
        if (whole.starts_with(code) || whole.substr(2).starts_with(code))
            return &security;
    }
    return nullptr;
}

const PlausibleMarket::Security* PlausibleMarket::findShare(std::string_view code) const
{
    const Security* security = find(code);
    // The kind is checked after the search, so a text whose first match is no share gives null
    // even if a share further on matches.
    return security && security->share() ? security : nullptr;
}
