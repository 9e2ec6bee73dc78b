#pragma once

#include "Market/DataProvider/KLineItem.h"

#include <cstddef>
#include <memory>

// Which array of bars the indicators' price columns were last brought in line with, and what a
// merge of newer bars made of it since: its bars before the held newest are copies, so the
// refresh that follows needs to compare only those after them (`knownLeading`). Merges chain;
// any other array has no bars known. An array is known by the shared pointer that holds it.
class KnownBars {
public:
    void noteMatches(const std::shared_ptr<const KLineArray>& bars);
    void noteNewerMerge(const std::shared_ptr<const KLineArray>& held,
        const std::shared_ptr<const KLineArray>& merged);
    size_t knownLeading(const std::shared_ptr<const KLineArray>& bars) const;

private:
    std::weak_ptr<const KLineArray> m_bars;
    size_t m_leading = 0;
};
