#pragma once

#include "Util/ColorConstant.h"
#include "Util/PriceFormat.h"

#include <optional>
#include <string>

// The four moving averages of the close at one bar, in raw price units. The price pane's line
// drawer reads the same four values from a VOL_VALUE, whose averages have this same form.
class MA_VALUE {
public:
    float dMA1 = 0, dMA2 = 0, dMA3 = 0, dMA4 = 0;  // over 5, 10, 20 and 30 bars

    // Price texts in the security's format, formatted at each call.
    std::string getMa1String(PriceFormat format) const { return priceText(dMA1, format); }
    std::string getMa2String(PriceFormat format) const { return priceText(dMA2, format); }
    std::string getMa3String(PriceFormat format) const { return priceText(dMA3, format); }
    std::string getMa4String(PriceFormat format) const { return priceText(dMA4, format); }
    // The futures charts' names for the same texts.
    std::string getSecurityMa1String(PriceFormat format) const { return getMa1String(format); }
    std::string getSecurityMa2String(PriceFormat format) const { return getMa2String(format); }
    std::string getSecurityMa3String(PriceFormat format) const { return getMa3String(format); }
    std::string getSecurityMa4String(PriceFormat format) const { return getMa4String(format); }

    // The 5-bar line is drawn in the second line colour, the 30-bar line in the first.
    static std::optional<UIColor> getMa1Color();
    static std::optional<UIColor> getMa2Color();
    static std::optional<UIColor> getMa3Color();
    static std::optional<UIColor> getMa4Color();

private:
    static std::string priceText(float average, PriceFormat format);
};
