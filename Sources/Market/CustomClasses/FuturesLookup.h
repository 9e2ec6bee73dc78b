#pragma once

#include <cstdint>
#include <string>

// The class id of the futures category named (the first of its third-level categories when it
// has them), 0 when the tree holds no such category; a found one becomes the engine's current
// category.
int32_t getFuturesInfo(const std::string& categoryName);
