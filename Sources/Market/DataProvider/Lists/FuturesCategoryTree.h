#pragma once

#include "Foundation/PlistValue.h"

#include <cstddef>
#include <vector>

// The futures category tree of the category answer: parallel columns ("Name", "ClassID", ...),
// one entry per row, in pre-order. A row's ClassID counts the rows under it, which follow it
// directly, each followed in turn by its own.
namespace FuturesCategoryTree {

// The rows of the markets directly under "商品市场", wherever that row stands, in order; none
// when the tree has no such row. Only rows both columns hold are read.
std::vector<std::size_t> marketRows(const PlistValue::Dict& tree);

}  // namespace FuturesCategoryTree
