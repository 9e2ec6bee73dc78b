#pragma once

#include "Market/DataProvider/Quote/SecurityFacet.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The lists a security is opened from; its chart screens walk through the list of origin.
enum class SecurityFacet::SecurityOriginList : int32_t {
    Market = 0,
    IndexContribution = 1,
    Sector = 2,
    OwnStocks = 4,
    RecentlyViewed = 5,
    Products = 8,
    HomeOwnStocks = 9,
};

// A security's list of origin and its row there. Without a row the row held for that list
// stays; the product list holds its row itself (futuresProducts().curIndex).
struct SecurityFacet::SecurityOrigin {
    SecurityOriginList list = SecurityOriginList::Market;
    std::optional<int32_t> row = std::nullopt;
};

// A stock or index a screen opens, and the list it came from when the screen knows.
struct SecurityFacet::SecurityOpening {
    std::string_view code, name;
    int32_t type = 0;
    std::optional<SecurityOrigin> origin = std::nullopt;
};
