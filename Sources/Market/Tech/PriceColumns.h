#pragma once

#include "Market/DataProvider/KLineItem.h"
#include "Market/Tech/RecycledVector.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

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

// The four fields the calculators read, one column each, taken from the bars once per rebuild
// and shared by all ten: a bar record is 96 bytes, of which a calculator wants 4 to 12.
class PriceColumns {
public:
    PriceColumns(std::span<const KLineItem> bars, PriceSource source);

    // Reads every bar again, keeping the columns' room: a rebuild over as many bars allocates
    // nothing.
    void reread(std::span<const KLineItem> bars, PriceSource source);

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
    bool followNewest(std::span<const KLineItem> bars, size_t unchanged = 0);

    // Which array of bars the columns were last brought in line with, and what a merge of newer
    // bars made of it since: its bars before the held newest are copies, so the refresh that
    // follows needs to compare only those after them (`knownLeading`). Merges chain; any other
    // array has no bars known.
    void noteMatches(const std::shared_ptr<const KLineArray>& bars);
    void noteNewerMerge(const std::shared_ptr<const KLineArray>& held,
        const std::shared_ptr<const KLineArray>& merged);
    size_t knownLeading(const std::shared_ptr<const KLineArray>& bars) const;

private:
    void append(std::span<const KLineItem> bars);
    bool matches(const KLineItem& bar, size_t index) const;

    PriceSource m_source;
    RecycledVector<int32_t> m_high, m_low, m_close, m_volume;
    std::weak_ptr<const KLineArray> m_knownBars;
    size_t m_knownLeading = 0;
};
