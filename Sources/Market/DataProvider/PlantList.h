#pragma once

#include "Market/DataProvider/ListRowHead.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One row of a sector's member list; the first row of such a list is the sector's own row,
// copied from the list the sector was opened from. Its prices take a narrower width than a
// market list's.
class PlantList : public ListRowHead {
public:
    int32_t unit = 0;
    int32_t bulletinNum = 0;

    // Each text is formatted afresh and kept until the same accessor runs again.
    const std::string& getNewPriceString();
    const std::string& getLastClosePriceString();
    const std::string& getHighPriceString();
    const std::string& getLowPriceString();
    // Change rate without sign (the colour gives the direction), and signed change.
    const std::string& getZFString();
    const std::string& getZDString();

    UIColor getLaseClosePriceColor() const;

    std::string strnewprice, strlastcloseprice, strhighprice, strlowprice, strzf, strzd;
};
