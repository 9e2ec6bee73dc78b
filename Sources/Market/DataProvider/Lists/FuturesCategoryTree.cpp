/*
 * Walks the tree's name and count columns by row index, jumping ahead by the count each row holds
 * until it meets the first row named "商品市场", then collects the indices of the rows it steps
 * through below that one.
 */
#include "Market/DataProvider/Lists/FuturesCategoryTree.h"

#include <algorithm>
#include <cstdint>

namespace FuturesCategoryTree {

std::vector<std::size_t> marketRows(const PlistValue::Dict& tree)
{
    const auto names = tree.find("Name");
    const auto counts = tree.find("ClassID");
    if (names == tree.end() || counts == tree.end() || !names->second.array() ||
        !counts->second.array())
        return {};
    const PlistValue::Array& nameList = *names->second.array();
    const PlistValue::Array& countList = *counts->second.array();
    const std::size_t size = std::min(nameList.size(), countList.size());
    const auto entriesUnder = [&](std::size_t i) {
        // A negative count reads as zero, so a step moves at least one row on and both loops end:
        // from row 3, a count of 2 leads to row 6 and a count of -1 to row 4.
        return std::size_t(std::max<int64_t>(countList[i].intValue(), 0));
    };
    // Steps over an entry and its own entries.
    const auto next = [&](std::size_t i) { return i + entriesUnder(i) + 1; };
    for (std::size_t i = 0; i < size; i = next(i)) {
        if (nameList[i].stringValue() != "商品市场")
            continue;
        std::vector<std::size_t> markets;
        std::size_t child = i + 1;
        for (std::size_t n = 0; n < entriesUnder(i) && child < size; ++n, child = next(child))
            markets.push_back(child);
        return markets;
    }
    return {};
}

}  // namespace FuturesCategoryTree
