#pragma once

#include <optional>

// The paging of a horizontal strip of items behind a pair of arrows, as the bars with paged
// items share it.
namespace PageStrip {

// How many pages `items` fill at `perPage` a page (at least one a page).
inline int pageCount(int items, int perPage)
{
    const int page = perPage > 0 ? perPage : 1;
    return items / page + (items % page != 0 ? 1 : 0);
}

// Where a flip takes the strip's offset: a page back or forward, wrapping around at both ends
// (back from the first page is the last, forward from the last the first). None when the
// content is narrower than a page.
inline std::optional<double> flipped(double offset, double page, double content, bool forward)
{
    const double last = content - page;
    if (last < 0)
        return std::nullopt;
    if (forward)
        return offset + page <= last ? offset + page : 0;
    return offset - page >= 0 ? offset - page : last;
}

}  // namespace PageStrip
