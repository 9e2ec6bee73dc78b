// The calculators against their straightforward forms: each form below walks every window of
// every bar in the plain order the formulas give, and the calculators must match it to the bit
// on long random walks, flat series, series whose window sums pass 2^24, and short series
// through every period's edge; so must a refresh of the newest bar against a whole calculation.
#include "Market/DataProvider/KLineItem.h"
#include "Market/Tech/CBIAS.h"
#include "Market/Tech/CBOLL.h"
#include "Market/Tech/CCCI.h"
#include "Market/Tech/CDMA.h"
#include "Market/Tech/CKDJ.h"
#include "Market/Tech/CMA.h"
#include "Market/Tech/CMACD.h"
#include "Market/Tech/CRSI.h"
#include "Market/Tech/CVolume.h"
#include "Market/Tech/CWR.h"
#include "Market/Tech/PriceColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>

namespace {

using Column = std::vector<int32_t>;

// The straightforward forms, over columns of prices.

template <typename Record>
std::vector<Record> plainFourMeans(const Column& values, std::array<int32_t, 4> periods)
{
    std::vector<Record> records(values.size());
    std::array<float, 4> sums{};
    for (size_t j = 0; j < values.size(); ++j) {
        std::array<float, 4> means{};
        for (size_t p = 0; p < 4; ++p) {
            const size_t n = static_cast<size_t>(periods[p]);
            sums[p] += static_cast<float>(values[j]);
            if (j < n) {
                means[p] = sums[p] / static_cast<float>(j + 1);
            } else {
                sums[p] -= static_cast<float>(values[j - n]);
                means[p] = sums[p] / static_cast<float>(n);
            }
        }
        records[j] = Record{means[0], means[1], means[2], means[3]};
    }
    return records;
}

std::vector<MACD_VALUE> plainMACD(const Column& close)
{
    const auto smooth = [](int32_t days, float previous, float newest) {
        const float weight = static_cast<float>(days + 1);
        return (static_cast<float>(days - 1) * previous) / weight + (newest + newest) / weight;
    };
    std::vector<MACD_VALUE> records(close.size());
    float ema1 = 0, ema2 = 0, dea = 0;
    for (size_t j = 0; j < close.size(); ++j) {
        const float p = static_cast<float>(close[j]) / 1000.0f;
        float dif = 0;
        if (j == 0) {
            ema1 = ema2 = p;
            dif = p - p;
            dea = dif;
        } else {
            ema1 = smooth(12, ema1, p);
            ema2 = smooth(26, ema2, p);
            dif = ema1 - ema2;
            dea = smooth(9, dea, dif);
        }
        records[j] = MACD_VALUE{ema1, ema2, dif, dea};
    }
    return records;
}

std::vector<BOLL_VALUE> plainBOLL(const Column& close, int32_t digits)
{
    float scale = 1.0f;
    for (int32_t digit = digits; digit > 0; --digit)
        scale *= 10.0f;
    std::vector<BOLL_VALUE> records(close.size());
    for (size_t j = 26; j < close.size(); ++j) {
        int64_t sum = 0;
        for (size_t k = j - 25; k <= j; ++k)
            sum += close[k];
        const float mean = static_cast<float>(sum) / 26.0f;
        float squares = 0;
        for (size_t k = j - 25; k <= j; ++k) {
            const float d = static_cast<float>(close[k]) - mean;
            squares = std::trunc(squares + d * d);
        }
        const float sd = static_cast<float>(std::sqrt(static_cast<double>(squares / 26.0f)));
        const float width = 2.0f * sd;
        records[j] = BOLL_VALUE{mean / scale, (width + mean) / scale, (mean - width) / scale};
    }
    return records;
}

std::vector<DMA_VALUE> plainDMA(const Column& close)
{
    const auto mean = [&](size_t j, size_t days) {
        float sum = 0.0f;
        for (size_t k = j + 1 - days; k <= j; ++k)
            sum += static_cast<float>(close[k]);
        return sum / static_cast<float>(days);
    };
    std::vector<DMA_VALUE> records(close.size());
    for (size_t j = 50; j < close.size(); ++j) {
        records[j].m_fDDDVal = (mean(j, 10) - mean(j, 50)) / 100.0f;
        if (j < 60)
            continue;
        float earlier = 0.0f;
        for (size_t k = j - 9; k < j; ++k)
            earlier += records[k].m_fDDDVal;
        records[j].m_fAMAVal = (records[j].m_fDDDVal + earlier) / 10.0f;
    }
    return records;
}

std::vector<KDJ_VALUE> plainKDJ(const Column& high, const Column& low, const Column& close)
{
    std::vector<KDJ_VALUE> records(close.size());
    float k = 50.0f, d = 50.0f;
    for (size_t j = 0; j < close.size(); ++j) {
        const size_t m = static_cast<float>(j) >= 9.0f ? 8 : j;
        float h = 0.0f, l = 0.0f;
        for (size_t i = j - m; i <= j; ++i) {
            const float hi = static_cast<float>(high[i]) / 1000.0f;
            const float lo = static_cast<float>(low[i]) / 1000.0f;
            if (hi > h)
                h = hi;
            if (i == j - m || lo < l)
                l = lo;
        }
        float rsv = 100.0f;
        if (static_cast<double>(h - l) >= 0.0001)
            rsv = ((static_cast<float>(close[j]) / 1000.0f - l) * 100.0f) / (h - l);
        k = (2.0f * k) / 3.0f + rsv / 3.0f;
        d = (2.0f * d) / 3.0f + k / 3.0f;
        records[j] = KDJ_VALUE{k, d, k * 3.0f + d * -2.0f};
    }
    return records;
}

float strength(float up, float down)
{
    if (static_cast<double>(up + down) < 0.0001)
        return 100.0f;
    return (up * 100.0f) / (up + down);
}

std::vector<RSI_VALUE> plainRSI(const Column& close)
{
    std::vector<RSI_VALUE> records(close.size());
    for (size_t j = 1; j < close.size(); ++j) {
        float up = 0.0f, down = 0.0f;
        int32_t moves = 0;
        for (size_t k = j; k >= 1 && moves < 24; --k) {
            const int64_t move = int64_t{close[k]} - int64_t{close[k - 1]};
            if (move > 0)
                up = static_cast<float>(move) + up;
            else
                down = static_cast<float>(-move) + down;
            ++moves;
            if (moves == 6)
                records[j].dRSI1 = strength(up, down);
            if (moves == 12)
                records[j].dRSI2 = strength(up, down);
            if (moves == 24)
                records[j].dRSI3 = strength(up, down);
        }
    }
    return records;
}

std::vector<BIAS_VALUE> plainBIAS(const Column& close)
{
    const auto deviation = [](float c, float mean) {
        return mean == 0.0f ? 0.0f : ((c - mean) / mean) * 100.0f;
    };
    const auto means = plainFourMeans<MA_VALUE>(close, {6, 12, 24, 24});
    std::vector<BIAS_VALUE> records(close.size());
    for (size_t j = 0; j < close.size(); ++j) {
        const float c = static_cast<float>(close[j]);
        records[j] = BIAS_VALUE{
            deviation(c, means[j].dMA1), deviation(c, means[j].dMA2), deviation(c, means[j].dMA3)};
    }
    return records;
}

std::vector<CCI_VALUE> plainCCI(const Column& high, const Column& low, const Column& close)
{
    std::vector<float> typical(close.size());
    for (size_t k = 0; k < close.size(); ++k)
        typical[k] = static_cast<float>((int64_t{high[k]} + low[k] + close[k]) / 3);
    std::vector<CCI_VALUE> records(close.size());
    float sum = 0.0f;
    for (size_t j = 0; j < close.size(); ++j) {
        sum += typical[j];
        float mean = 0;
        if (static_cast<float>(j) >= 14.0f) {
            sum -= typical[j - 14];
            mean = sum / 14.0f;
        } else {
            mean = sum / static_cast<float>(j + 1);
        }
        float total = 0.0f;
        int32_t c = 0;
        for (size_t k = j + 1; k-- > 0;) {
            total = std::fabs(typical[k] - mean) + total;
            ++c;
            if (static_cast<float>(c) == 14.0f)
                break;
        }
        const float deviation = total / static_cast<float>(c);
        if (deviation != 0.0f)
            records[j].dCCI = (typical[j] - mean) / (0.015f * deviation);
    }
    return records;
}

std::vector<WR_VALUE> plainWR(const Column& high, const Column& low, const Column& close)
{
    const auto value = [&](size_t j, size_t n) {
        if (j < n)
            return 0.0f;
        int32_t h = std::numeric_limits<int32_t>::min();
        int32_t l = std::numeric_limits<int32_t>::max();
        for (size_t k = j + 1 - n; k <= j; ++k) {
            h = std::max(h, high[k]);
            l = std::min(l, low[k]);
        }
        if (close[j] == h || h == l)
            return 0.0f;
        const double below = static_cast<float>(int64_t{h} - close[j]);
        const double spread = static_cast<float>(int64_t{h} - l);
        return static_cast<float>((below * 100.0) / spread);
    };
    std::vector<WR_VALUE> records(close.size());
    for (size_t j = 0; j < close.size(); ++j)
        records[j] = WR_VALUE{value(j, 14), value(j, 28)};
    return records;
}

// Series of bars.

struct Series {
    Column high, low, close, volume;

    KLineArray bars() const
    {
        KLineArray out(close.size());
        for (size_t i = 0; i < out.size(); ++i) {
            out[i].high = high[i];
            out[i].low = low[i];
            out[i].close = close[i];
            out[i].vol = volume[i];
        }
        return out;
    }
};

class Random {
public:
    explicit Random(uint64_t seed)
        : m_state(seed)
    {
    }
    int64_t below(int64_t range)
    {
        m_state = m_state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int64_t>((m_state >> 33) % static_cast<uint64_t>(range));
    }

private:
    uint64_t m_state;
};

// A random walk of closes from `start` moving by up to `step` either way (kept within the
// 32-bit range), highs and lows up to `spread` away.
Series walk(size_t n, int64_t start, int64_t step, int64_t spread, uint64_t seed)
{
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    Random random(seed);
    Series s;
    int64_t close = start;
    for (size_t i = 0; i < n; ++i) {
        close = std::clamp(close + random.below(2 * step + 1) - step, lowest, highest);
        s.close.push_back(static_cast<int32_t>(close));
        s.high.push_back(static_cast<int32_t>(std::min(highest, close + random.below(spread + 1))));
        s.low.push_back(static_cast<int32_t>(std::max(lowest, close - random.below(spread + 1))));
        s.volume.push_back(static_cast<int32_t>(random.below(1000000)));
    }
    return s;
}

Series flat(size_t n, int32_t price)
{
    return Series{Column(n, price), Column(n, price), Column(n, price), Column(n, price)};
}

// Records of floats compared as bytes, so -0 and 0 differ and a NaN equals its own bits.
template <typename Record>
void expectSameBits(
    const std::vector<Record>& actual, const std::vector<Record>& expected, const std::string& what)
{
    static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) % sizeof(float) == 0);
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t j = 0; j < actual.size(); ++j) {
        ASSERT_EQ(std::memcmp(&actual[j], &expected[j], sizeof(Record)), 0)
            << what << ": first difference at bar " << j << " of " << actual.size();
    }
}

// Every calculator's results over the columns against its straightforward form.
void expectAllMatch(const PriceColumns& prices, const Series& s, const std::string& what)
{
    const auto run = [&](auto calculator) {
        calculator->calculate(prices);
        return calculator;
    };
    expectSameBits(run(std::make_unique<CMA>())->m_maValue(),
        plainFourMeans<MA_VALUE>(s.close, {5, 10, 20, 30}), what + " MA");
    expectSameBits(run(std::make_unique<CVolume>())->m_VolValue(),
        plainFourMeans<VOL_VALUE>(s.volume, {5, 10, 20, 30}), what + " VOL");
    expectSameBits(
        run(std::make_unique<CMACD>())->m_macdValue(), plainMACD(s.close), what + " MACD");
    expectSameBits(run(std::make_unique<CBOLL>())->m_BollValue(),
        plainBOLL(s.close, prices.source().digits), what + " BOLL");
    expectSameBits(run(std::make_unique<CDMA>())->m_DMAValue(), plainDMA(s.close), what + " DMA");
    expectSameBits(run(std::make_unique<CKDJ>())->m_kdjValue(), plainKDJ(s.high, s.low, s.close),
        what + " KDJ");
    expectSameBits(run(std::make_unique<CRSI>())->m_rsiValue(), plainRSI(s.close), what + " RSI");
    expectSameBits(
        run(std::make_unique<CBIAS>())->m_biasValue(), plainBIAS(s.close), what + " BIAS");
    expectSameBits(run(std::make_unique<CCCI>())->m_cciValue(), plainCCI(s.high, s.low, s.close),
        what + " CCI");
    expectSameBits(
        run(std::make_unique<CWR>())->m_WRValue(), plainWR(s.high, s.low, s.close), what + " WR");
}

void expectAllMatch(const Series& s, const std::string& what)
{
    const KLineArray bars = s.bars();
    expectAllMatch(PriceColumns(bars, PriceSource{PriceSet::Raw, 2}), s, what);
}

TEST(ReferenceForms, RandomWalksOfEveryLength)
{
    for (const size_t n : {150u, 10000u, 1000000u})
        expectAllMatch(walk(n, 1000, 20, 15, n), "walk of " + std::to_string(n));
}

// Lengths on both sides of where a chain from bar to bar is walked in stretches side by side
// rather than in turn (KDJ from 96 bars, MACD from 256 after the first), through every number of
// bars left over when the bars are cut into eight stretches.
TEST(ReferenceForms, LengthsWhereTheWalksChange)
{
    for (const size_t from : {90u, 250u}) {
        for (size_t n = from; n < from + 17; ++n)
            expectAllMatch(walk(n, 1000, 20, 15, n + 5), "walk of " + std::to_string(n));
    }
}

// Series where walks of a chain from different values meet late or never: prices of a few
// thousandths, where one average can still differ in its last bit while the others agree, and
// a long run of bars without trades, over which the averages decay towards 0 for thousands of
// bars and never meet a guess of 0.
TEST(ReferenceForms, WalksThatMeetLateOrNever)
{
    Series withoutTrades = walk(3000, 1000, 20, 15, 9);
    for (size_t i = 400; i < withoutTrades.close.size(); ++i) {
        withoutTrades.close[i] = withoutTrades.high[i] = withoutTrades.low[i] = 0;
        withoutTrades.volume[i] = 0;
    }
    expectAllMatch(walk(323, 5, 3, 15, 396), "prices of a few thousandths");
    expectAllMatch(withoutTrades, "a long run without trades");
}

// FNV-1a over the bytes of every record: any bit of any result that changes changes it.
template <typename Record> uint64_t fingerprint(const std::vector<Record>& records)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    uint64_t hash = 14695981039346656037u;
    const auto* bytes = reinterpret_cast<const unsigned char*>(records.data());
    for (size_t i = 0; i < records.size() * sizeof(Record); ++i)
        hash = (hash ^ bytes[i]) * 1099511628211u;
    return hash;
}

// Each calculator's results over long random walks, held to the bits they have always had:
// the straightforward forms above could drift along with a calculator, these cannot. A walk
// of small prices, one whose window sums pass 2^24, and one across the whole 32-bit range.
TEST(ReferenceForms, LongWalksKeepTheirRecordedResults)
{
    struct Case {
        const char* what;
        int64_t start, step, spread;
        std::array<uint64_t, 10> expected;  // MA, VOL, MACD, BOLL, DMA, KDJ, RSI, BIAS, CCI, W&R
    };
    const Case cases[] = {
        {"small prices", 1000, 20, 15,
            {0x4726eb1dc3c79143u, 0x5339bfd2be2dc85eu, 0x9df570cd549da71du, 0xe2a8ef721aa2b9cfu,
                0x8ab2c2b3a949bfdeu, 0xad0966b82f9f2e7fu, 0x262bb29d73f801cfu, 0xa459f762ef79b033u,
                0xc959147c9ee61e30u, 0x1543d8a9262e206au}},
        {"window sums past 2^24", 1677000, 3000, 1000,
            {0x0d8154ded9f95fc2u, 0x5339bfd2be2dc85eu, 0x18c5bf289b3189b5u, 0xcdefc33ba0aa2fefu,
                0x4488719bbfb368c2u, 0x637c4c9efef2e68cu, 0xde45b45c94f1a5a9u, 0x74367a7474ee9f82u,
                0x88e0f8584b0f7ac0u, 0x5d0be0ace36adc79u}},
        {"the whole 32-bit range", 0, 1500000000, 1000000000,
            {0x8c977633c8c22d1cu, 0x5339bfd2be2dc85eu, 0xc5f402b68319e9b4u, 0xbdf28a210d67d472u,
                0x20ae7aedb393e15au, 0x24fd817fd22e67b2u, 0x253186410604cf2au, 0x8b7072c6d062efddu,
                0x8477ea2055cc4224u, 0xcdc7c69240be9312u}},
    };
    for (const Case& c : cases) {
        const KLineArray bars = walk(10000, c.start, c.step, c.spread, 17).bars();
        const PriceColumns prices(bars, PriceSource{PriceSet::Raw, 2});
        const auto run = [&](auto calculator, auto results) {
            calculator->calculate(prices);
            return fingerprint((*calculator.*results)());
        };
        const std::array<uint64_t, 10> actual = {run(std::make_unique<CMA>(), &CMA::m_maValue),
            run(std::make_unique<CVolume>(), &CVolume::m_VolValue),
            run(std::make_unique<CMACD>(), &CMACD::m_macdValue),
            run(std::make_unique<CBOLL>(), &CBOLL::m_BollValue),
            run(std::make_unique<CDMA>(), &CDMA::m_DMAValue),
            run(std::make_unique<CKDJ>(), &CKDJ::m_kdjValue),
            run(std::make_unique<CRSI>(), &CRSI::m_rsiValue),
            run(std::make_unique<CBIAS>(), &CBIAS::m_biasValue),
            run(std::make_unique<CCCI>(), &CCCI::m_cciValue),
            run(std::make_unique<CWR>(), &CWR::m_WRValue)};
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_EQ(actual[i], c.expected[i])
                << c.what << ", calculator " << i << std::hex << ": 0x" << actual[i];
    }
}

// Window sums of closes, rises or falls that pass 2^24 (16,777,216) take the walk; closes
// below 0 and at the ends of the 32-bit range too.
TEST(ReferenceForms, WideAndNegativePrices)
{
    struct Case {
        const char* what;
        int64_t start, step, spread;
    };
    const Case cases[] = {
        {"closes near 2^24 / 50", 335000, 500, 300},
        {"closes near 2^24 / 10", 1677000, 3000, 1000},
        {"moves near 2^24 / 6", 100000000, 2800000, 100000},
        {"closes near 2^24", 16777000, 400, 200},
        {"closes around 0", 0, 50, 30},
        {"closes far below 0", -50000000, 2000000, 500000},
        {"the whole 32-bit range", 0, 1500000000, 1000000000},
    };
    for (const Case& c : cases)
        expectAllMatch(walk(5000, c.start, c.step, c.spread, 7), c.what);
}

// One close far above the others, whose windows' sums pass 2^24 and so take the walk, at the
// oldest bar, inside the series or at the newest one, for series of every length modulo four
// (a close among the last few may be looked at apart from the others).
TEST(ReferenceForms, OneLargeCloseAnywhere)
{
    constexpr int32_t kLarge = 40000001;
    for (size_t n = 120; n < 124; ++n) {
        for (const size_t at : {size_t{0}, n / 2, n - 3, n - 2, n - 1}) {
            Series s = walk(n, 1000, 20, 15, n + at);
            s.close[at] = s.high[at] = s.low[at] = kLarge;
            expectAllMatch(
                s, "a large close at bar " + std::to_string(at) + " of " + std::to_string(n));
        }
    }
}

// Gaps: runs of small moves broken by jumps far wider than the moves around them, some taking
// window sums across 2^24 and back, and bars without trades, whose prices and volume are 0.
TEST(ReferenceForms, GapsAndBarsWithoutTrades)
{
    Series s = walk(6000, 200000, 20, 15, 13);
    const int32_t jumps[] = {3000000, -2500000, 9000000, -9400000, 40};
    int32_t shift = 0;
    for (size_t i = 0; i < s.close.size(); ++i) {
        if (i % 97 == 60)
            shift += jumps[(i / 97) % std::size(jumps)];
        s.close[i] += shift;
        s.high[i] += shift;
        s.low[i] += shift;
        if (i % 211 == 7 || (i >= 3000 && i < 3040))
            s.close[i] = s.high[i] = s.low[i] = s.volume[i] = 0;
    }
    expectAllMatch(s, "gaps");
}

// Every length through the edges of every period (9, 14, 24, 26, 28, 30, 50, 60), flat and
// walking, on each price set and with other digits.
TEST(ReferenceForms, ShortSeriesThroughEveryPeriodsEdge)
{
    for (size_t n = 0; n <= 64; ++n) {
        expectAllMatch(flat(n, 1234), "flat of " + std::to_string(n));
        expectAllMatch(flat(n, 0), "zeros of " + std::to_string(n));
        expectAllMatch(walk(n, 1000, 20, 15, n + 1), "walk of " + std::to_string(n));
    }
    const Series s = walk(100, 1000, 20, 15, 3);
    KLineArray bars = s.bars();
    for (KLineItem& bar : bars) {
        bar.erhigh = bar.high;
        bar.erlow = bar.low;
        bar.erclose = bar.close;
        bar.high = bar.low = bar.close = 1;
    }
    expectAllMatch(PriceColumns(bars, PriceSource{PriceSet::ExRights, 2}), s, "ex-rights");
    for (const int32_t digits : {0, 3})
        expectAllMatch(PriceColumns(s.bars(), PriceSource{PriceSet::Raw, digits}), s, "digits");
}

// A refresh that changes the newest bar and adds newer ones gives what a whole calculation
// over the new bars gives, through several refreshes in a row.
TEST(ReferenceForms, RefreshOfTheNewestBarsMatchesAWholeCalculation)
{
    struct Case {
        const char* what;
        size_t held;
        std::vector<size_t> added;  // bars added by each refresh after the newest changed
    };
    const Case cases[] = {
        {"one bar held", 1, {0, 1, 1}},
        {"across the periods' edges", 8, {0, 1, 4, 12, 2, 30, 5}},
        {"a long series", 3000, {0, 1, 0, 1, 40}},
        {"many bars at once", 200, {0, 150, 1000}},
    };
    for (const Case& c : cases) {
        size_t total = c.held;
        for (const size_t added : c.added)
            total += added;
        const Series all = walk(total, 1000, 20, 15, 11);
        const auto columnsOf = [&](size_t n, int32_t shift) {
            KLineArray bars = all.bars();
            bars.resize(n);
            if (!bars.empty()) {
                bars.back().close += shift;
                bars.back().high += shift;
                bars.back().vol += shift;
            }
            return bars;
        };
        const auto calculators = std::make_tuple(std::make_unique<CMA>(),
            std::make_unique<CVolume>(), std::make_unique<CMACD>(), std::make_unique<CBOLL>(),
            std::make_unique<CDMA>(), std::make_unique<CKDJ>(), std::make_unique<CRSI>(),
            std::make_unique<CBIAS>(), std::make_unique<CCCI>(), std::make_unique<CWR>());
        const PriceSource source{PriceSet::Raw, 2};
        PriceColumns held(columnsOf(c.held, 7), source);
        std::apply([&](auto&... each) { (each->calculate(held), ...); }, calculators);
        size_t n = c.held;
        int32_t shift = 7;
        for (const size_t added : c.added) {
            n += added;
            shift = -shift + 3;
            const KLineArray bars = columnsOf(n, shift);
            ASSERT_TRUE(held.followNewest(bars)) << c.what;
            std::apply([&](auto&... each) { (each->refreshNewest(held), ...); }, calculators);
            const PriceColumns whole(bars, source);
            const auto compare = [&](const auto& refreshed, auto results) {
                auto fresh = std::make_unique<std::remove_cvref_t<decltype(*refreshed)>>();
                fresh->calculate(whole);
                expectSameBits((*refreshed.*results)(), (*fresh.*results)(),
                    std::string(c.what) + " at " + std::to_string(n));
            };
            const auto& [ma, vol, macd, boll, dma, kdj, rsi, bias, cci, wr] = calculators;
            compare(ma, &CMA::m_maValue);
            compare(vol, &CVolume::m_VolValue);
            compare(macd, &CMACD::m_macdValue);
            compare(boll, &CBOLL::m_BollValue);
            compare(dma, &CDMA::m_DMAValue);
            compare(kdj, &CKDJ::m_kdjValue);
            compare(rsi, &CRSI::m_rsiValue);
            compare(bias, &CBIAS::m_biasValue);
            compare(cci, &CCCI::m_cciValue);
            compare(wr, &CWR::m_WRValue);
        }
    }
}

// A calculator computed again, over more bars, fewer or other ones, or after refreshes, gives
// what a new one gives: nothing of the earlier computation but its buffers' room stays.
TEST(ReferenceForms, ComputingAgainMatchesAFreshCalculator)
{
    const PriceSource source{PriceSet::Raw, 2};
    const KLineArray longer = walk(3000, 1000, 20, 15, 21).bars();
    const KLineArray shorter = walk(40, 200000, 3000, 900, 22).bars();
    KLineArray refreshed = longer;
    refreshed.back().close += 5;
    struct Step {
        const KLineArray* bars;
        bool refresh;  // a refresh of the newest bar rather than a whole calculation
    };
    const Step steps[] = {{&longer, false}, {&shorter, false}, {&longer, false}, {&refreshed, true},
        {&shorter, false}};

    const auto check = [&](auto calculator, auto results, const char* what) {
        using Calculator = std::remove_cvref_t<decltype(*calculator)>;
        PriceColumns columns(KLineArray{}, source);
        for (const Step& step : steps) {
            if (step.refresh) {
                ASSERT_TRUE(columns.followNewest(*step.bars)) << what;
                calculator->refreshNewest(columns);
            } else {
                columns.reread(*step.bars, source);
                calculator->calculate(columns);
            }
            Calculator fresh;
            fresh.calculate(PriceColumns(*step.bars, source));
            expectSameBits((*calculator.*results)(), (fresh.*results)(),
                std::string(what) + " over " + std::to_string(step.bars->size()));
        }
    };
    check(std::make_unique<CMA>(), &CMA::m_maValue, "MA");
    check(std::make_unique<CVolume>(), &CVolume::m_VolValue, "VOL");
    check(std::make_unique<CMACD>(), &CMACD::m_macdValue, "MACD");
    check(std::make_unique<CBOLL>(), &CBOLL::m_BollValue, "BOLL");
    check(std::make_unique<CDMA>(), &CDMA::m_DMAValue, "DMA");
    check(std::make_unique<CKDJ>(), &CKDJ::m_kdjValue, "KDJ");
    check(std::make_unique<CRSI>(), &CRSI::m_rsiValue, "RSI");
    check(std::make_unique<CBIAS>(), &CBIAS::m_biasValue, "BIAS");
    check(std::make_unique<CCCI>(), &CCCI::m_cciValue, "CCI");
    check(std::make_unique<CWR>(), &CWR::m_WRValue, "WR");
}

// Columns follow only bars that keep every value before the newest held one; bars known to be
// unchanged are not compared again.
TEST(ReferenceForms, ColumnsFollowOnlyChangesFromTheNewestBarOn)
{
    const KLineArray held = walk(40, 1000, 20, 15, 5).bars();
    struct Case {
        const char* what;
        size_t changed;  // the bar changed (its volume), or none
        size_t size;
        size_t known;  // the leading bars known unchanged
        bool follows;
    };
    const Case cases[] = {
        {"the same bars", 40, 40, 0, true},
        {"the newest bar changed", 39, 40, 0, true},
        {"a bar added", 40, 41, 0, true},
        {"the bar before the newest changed", 38, 41, 0, false},
        {"the oldest bar changed", 0, 40, 0, false},
        {"a bar fewer", 40, 39, 0, false},
        {"a bar after those known changed", 38, 40, 20, false},
        {"the newest bar changed, all before it known", 39, 40, 39, true},
        {"more known than held", 39, 41, 60, true},
        // Known bars are taken as they are: one changed among them goes unnoticed.
        {"a bar known unchanged changed", 10, 40, 20, true},
    };
    for (const Case& c : cases) {
        PriceColumns columns(held, PriceSource{});
        KLineArray bars = walk(c.size, 1000, 20, 15, 5).bars();
        if (c.changed < bars.size())
            bars[c.changed].vol += 1;
        EXPECT_EQ(columns.followNewest(bars, c.known), c.follows) << c.what;
        const KLineArray& expected = c.follows ? bars : held;
        ASSERT_EQ(columns.size(), expected.size()) << c.what;
        EXPECT_EQ(columns.volume().back(), expected.back().vol) << c.what;
    }
    PriceColumns empty(KLineArray{}, PriceSource{});
    EXPECT_FALSE(empty.followNewest(held));
}

}  // namespace
