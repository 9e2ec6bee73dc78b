#pragma once

#include "Market/Tech/RecycledVector.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>

// Which price fields of the bars a calculation reads: the bars' own prices, or the ex-rights
// prices that the stock chart writes into day bars. A calculation never mixes the two.
enum class PriceSet { Raw, ExRights };

// Ex-rights prices apply to day bars (cycle 7) of stocks and funds while an adjusted mode
// (anything but 2, unadjusted) is chosen; indexes (kind 0) and one futures kind (8) have none.
PriceSet priceSetFor(int32_t cycle, int32_t exRightsMode, int32_t securityKind);

// What a calculation depends on besides the bars: the price set and the security's digits
// (the Bollinger bands are shown in price units).
struct PriceSource {
    PriceSet set = PriceSet::Raw;
    int32_t digits = 2;

    bool operator==(const PriceSource&) const = default;
};

// An array of bar records the columns can be read from: each bar has its prices, its ex-rights
// prices and its volume, and the bars lie next to each other.
template <typename Bar>
concept PricedBar = requires(const Bar& bar)
{
    requires std::same_as<decltype(bar.high), int32_t>;
    requires std::same_as<decltype(bar.low), int32_t>;
    requires std::same_as<decltype(bar.close), int32_t>;
    requires std::same_as<decltype(bar.erhigh), int32_t>;
    requires std::same_as<decltype(bar.erlow), int32_t>;
    requires std::same_as<decltype(bar.erclose), int32_t>;
    requires std::same_as<decltype(bar.vol), int32_t>;
};
template <typename Bars>
concept PricedBars = std::ranges::contiguous_range<Bars> && std::ranges::sized_range<Bars> &&
    PricedBar<std::ranges::range_value_t<Bars>>;

// The four fields the calculators read, one column each, taken from the bars once per rebuild
// and shared by all ten: a bar record is 96 bytes, of which a calculator wants 4 to 12. The
// columns read any priced bars, so the calculators need not know the engine's record.
class PriceColumns {
public:
    template <PricedBars Bars> PriceColumns(const Bars& bars, PriceSource source)
    {
        reread(bars, source);
    }

    // Reads every bar again, keeping the columns' room: a rebuild over as many bars allocates
    // nothing.
    template <PricedBars Bars> void reread(const Bars& bars, PriceSource source)
    {
        m_source = source;
        resize(0);
        append(std::span(bars));
    }

    const PriceSource& source() const { return m_source; }
    size_t size() const { return m_close.size(); }
    std::span<const int32_t> high() const { return m_high; }
    std::span<const int32_t> low() const { return m_low; }
    std::span<const int32_t> close() const { return m_close; }
    std::span<const int32_t> volume() const { return m_volume; }

    // Takes the newer bars of a refresh when they keep every column value but the newest
    // one's, answering true; the newest bar may change and bars may follow it. Anything else
    // (fewer bars, an older bar changed) leaves the columns as they were and answers false.
    // The first `unchanged` bars are known to hold the values the columns were read from (a
    // merge of newer bars copies them) and are not compared again.
    template <PricedBars Bars> bool followNewest(const Bars& bars, size_t unchanged = 0)
    {
        const std::span all(bars);
        const size_t held = size();
        if (held == 0 || all.size() < held)
            return false;
        const size_t kept = held - 1;
        for (size_t i = std::min(unchanged, kept); i < kept; ++i) {
            if (!matches(all[i], i))
                return false;
        }
        resize(kept);
        append(all.subspan(kept));
        return true;
    }

private:
    // The fields of the columns' price set.
    template <typename Bar> struct Fields {
        int32_t Bar::*high;
        int32_t Bar::*low;
        int32_t Bar::*close;
    };
    template <typename Bar> Fields<Bar> fields() const
    {
        if (m_source.set == PriceSet::ExRights)
            return {&Bar::erhigh, &Bar::erlow, &Bar::erclose};
        return {&Bar::high, &Bar::low, &Bar::close};
    }

    template <typename Bar> void append(std::span<const Bar> bars)
    {
        const Fields<Bar> read = fields<Bar>();
        const size_t held = size();
        resize(held + bars.size());
        for (size_t i = 0; i < bars.size(); ++i) {
            const Bar& bar = bars[i];
            m_high[held + i] = bar.*read.high;
            m_low[held + i] = bar.*read.low;
            m_close[held + i] = bar.*read.close;
            m_volume[held + i] = bar.vol;
        }
    }

    template <typename Bar> bool matches(const Bar& bar, size_t index) const
    {
        const Fields<Bar> read = fields<Bar>();
        return bar.*read.high == m_high[index] && bar.*read.low == m_low[index] &&
            bar.*read.close == m_close[index] && bar.vol == m_volume[index];
    }

    void resize(size_t count);

    PriceSource m_source;
    RecycledVector<int32_t> m_high, m_low, m_close, m_volume;
};
