#pragma once

#include <cstdint>
#include <span>
#include <string>

// An item of the market strip: its title, the list it shows and, on the index strip, the kind
// it switches to (0: the kind stays).
struct QuoteListStripItem {
    const char* title;
    int32_t list;
    int32_t kind = 0;
};

// How the quote list screen shows one list kind: title, the sort a reset starts from, the list
// height (the screen's extent less a gap, upright and turned), the market strip, the mask a
// strip tap asks with, and the function button of the index strip.
struct QuoteListKind {
    // A strip tap asks with the user's ranking mask.
    static constexpr int32_t kRankingMask = -2;
    // A strip tap only moves the highlight.
    static constexpr int32_t kNoMask = -1;
    // The bond kind shows the button to the other exchange's bonds.
    static constexpr int32_t kBondButtons = -1;

    int32_t kind;
    const char* title;  // null: by list ("外汇市场" for 104, else "列表")
    int32_t defaultSort;
    int32_t portraitGap, landscapeGap;
    std::span<const QuoteListStripItem> strip;  // empty: no strip
    int32_t stripMask;
    int32_t button;

    std::string titleFor(int32_t list) const;
    // The strip item that shows the list; -1 when the strip has none.
    int indexOfList(int32_t list) const;
};

// The kind's row; kinds without one (1011 to 1015) share the last.
const QuoteListKind& quoteListKind(int32_t kind);
