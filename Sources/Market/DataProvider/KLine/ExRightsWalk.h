#pragma once

#include "Market/DataProvider/KLineItem.h"
#include "Market/DataProvider/stockERListItem.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The ex-rights modes of the stock day charts, as the engine's `stockERType` holds them.
enum class ExRightsMode : int32_t { Forward = 0, Backward = 1, Unadjusted = 2 };

// Whether a stock chart shows ex-rights prices: day bars, an adjusting mode, and a security that
// is neither an index (kind 0) nor kind 8.
bool exRightsApply(int32_t cycle, int32_t mode, int32_t securityKind);

// Writes the ex-rights prices (`eropen` .. `erclose`) of every bar from its raw prices and the
// ex-rights records. Forward adjustment applies to a bar the earliest record dated after it (or
// found on its own date while searching onward); backward adjustment the latest record dated on
// or before it. A bar no record applies to takes its raw prices. The records may come in any
// order; one walk passes each of them at most once. Any other mode leaves the bars untouched.
void writeExRightsPrices(std::span<KLineItem> bars,
    const std::vector<std::shared_ptr<stockERListItem>>& records, int32_t mode);
