#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>

// The kinds of large trade the Level-2 trade list and the index large orders share: 0 large
// buy, 1 large sell, 2 institutions absorbing, 3 institutions dumping.
namespace LargeTradeKind {

// The kind's text; null for a kind outside 0-3.
const char* text(int32_t kind);
// Buying kinds (0 and 2) rise, every other kind falls.
UIColor color(int32_t kind);

}  // namespace LargeTradeKind
