/*
 * Turns the minute points of one trading day into buying and selling figures. The points carry
 * running volumes and prices, so the split starts from differences between neighbouring minutes.
 * buySellVolumes makes the running totals that the DDX, the order differences and the day totals
 * are read from; largeTrades picks out the busy minutes, and shares sets those against the day
 * totals. Nothing is stored between calls, so each figure is worked out again from the security.
 */
#include "quote-server/answers/Level2Figures.h"

#include <algorithm>

namespace Level2Figures {

namespace {

constexpr int kAverageOrder = 8;  // hands an order carries on average

int32_t tradedIn(const Security& security, std::size_t minute)
{
    // Volumes in the points add up over the day, so a minute's own trading is its total less the
    // one before; the first total stands whole.
    const auto& day = security.day;
    return minute == 0 ? day[0].volume : day[minute].volume - day[minute - 1].volume;
}

// The change of price into the minute: above 0 the minute was bought, below 0 sold.
int32_t moveOf(const Security& security, std::size_t minute)
{
    const int32_t before = minute == 0 ? security.lastclose : security.day[minute - 1].price;
    return security.day[minute].price - before;
}

// The part of a minute's trading that was buying, in tenths.
int32_t buyingTenths(int32_t move)
{
    return move > 0 ? 7 : move < 0 ? 3 : 5;
}

int16_t clamped16(int64_t value)
{
    return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

std::vector<BuySell> buySellVolumes(const Security& security)
{
    std::vector<BuySell> totals;
    BuySell sum;
    for (std::size_t m = 0; m < security.day.size(); ++m) {
        const int32_t traded = tradedIn(security, m);
        // Selling takes the remainder, so the rounding loses no hands: 15 traded in a rising
        // minute give 105 / 10 = 10 bought and 5 sold.
        const int32_t bought = traded * buyingTenths(moveOf(security, m)) / 10;
        sum.buy += bought;
        sum.sell += traded - bought;
        totals.push_back(sum);
    }
    return totals;
}

BuySell dayTotals(const Security& security)
{
    const std::vector<BuySell> totals = buySellVolumes(security);
    return totals.empty() ? BuySell() : totals.back();
}

std::vector<int16_t> runningDDX(const Security& security)
{
    // Every minute is divided by the latest volume of the day, not by its own, and at least by 1
    // in case nothing traded.
    const int64_t dayVolume = std::max<int64_t>(1, security.latest().volume);
    std::vector<int16_t> running;
    for (const BuySell& total : buySellVolumes(security))
        running.push_back(clamped16((int64_t(total.buy) - total.sell) * 1000 / dayVolume));
    return running;
}

int16_t dayDDX(const Security& security)
{
    const std::vector<int16_t> running = runningDDX(security);
    return running.empty() ? 0 : running.back();
}

std::vector<int16_t> orderDifference(const Security& security)
{
    std::vector<int16_t> differences;
    BuySell before;
    for (const BuySell& total : buySellVolumes(security)) {
        // The step between two running totals is the minute's own: 700 bought and 300 sold make
        // 400 net, or 50 orders.
        const int64_t net = int64_t(total.buy - before.buy) - (total.sell - before.sell);
        differences.push_back(clamped16(net / kAverageOrder));
        before = total;
    }
    return differences;
}

std::vector<Trade> largeTrades(const Security& security)
{
    const int32_t average =
        security.latest().volume / std::max<int32_t>(1, int32_t(security.day.size()));
    std::vector<Trade> trades;
    for (std::size_t m = 0; m < security.day.size(); ++m) {
        const int32_t traded = tradedIn(security, m);
        const int32_t move = moveOf(security, m);
        // Large means at least 1.4 times the average minute: with an average of 100, 140 passes
        // and 139 does not. An unmoved price gives no side, so that minute is left out.
        if (traded * 10 < average * 14 || move == 0)
            continue;
        // Every third large trade is an institution's.
        const bool institution = trades.size() % 3 == 2;
        // An even kind is a buy and a kind from 2 up an institution; shares() relies on both.
        const int8_t kind = int8_t((move > 0 ? 0 : 1) + (institution ? 2 : 0));
        trades.push_back({kind, int16_t(security.day[m].time), traded / 2});
    }
    return trades;
}

std::array<int16_t, 6> shares(const Security& security)
{
    // Without this the medium shares would come out as 10000 * 2 / 5 = 4000 on a day without
    // trades.
    if (!security.traded())
        return {};
    const std::vector<Trade> trades = largeTrades(security);
    const BuySell total = dayTotals(security);
    const auto shareOf = [&](bool buying, bool institution) {
        int64_t volume = 0;
        for (const Trade& trade : trades) {
            if ((trade.kind % 2 == 0) == buying && (trade.kind >= 2) == institution)
                volume += trade.volume;
        }
        const int64_t side = std::max(1, buying ? total.buy : total.sell);
        return clamped16(volume * 10000 / side);
    };
    // Medium orders take a fixed part of what is left beside the large and extra-large ones.
    const auto medium = [](int16_t big, int16_t bigbig) {
        return int16_t((10000 - big - bigbig) * 2 / 5);
    };
    const int16_t bigBuy = shareOf(true, false), bigbigBuy = shareOf(true, true);
    const int16_t bigSell = shareOf(false, false), bigbigSell = shareOf(false, true);
    return {medium(bigBuy, bigbigBuy), bigBuy, bigbigBuy, medium(bigSell, bigbigSell), bigSell,
        bigbigSell};
}

}  // namespace Level2Figures
