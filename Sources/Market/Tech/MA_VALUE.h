#pragma once

#include "Util/ColorConstant.h"

#include <optional>
#include <string>

// The four moving averages of the close at one bar, in raw price units. The price pane's line
// drawer reads the same four values from a VOL_VALUE, whose averages have this same form.
class MA_VALUE {
public:
    float dMA1 = 0, dMA2 = 0, dMA3 = 0, dMA4 = 0;  // over 5, 10, 20 and 30 bars

    // Price texts of the current security, formatted at each call.
    std::string getMa1String() const { return priceText(dMA1); }
    std::string getMa2String() const { return priceText(dMA2); }
    std::string getMa3String() const { return priceText(dMA3); }
    std::string getMa4String() const { return priceText(dMA4); }
    // The futures charts' names for the same texts.
    std::string getSecurityMa1String() const { return getMa1String(); }
    std::string getSecurityMa2String() const { return getMa2String(); }
    std::string getSecurityMa3String() const { return getMa3String(); }
    std::string getSecurityMa4String() const { return getMa4String(); }

    // The 5-bar line is drawn in the second line colour, the 30-bar line in the first.
    static std::optional<UIColor> getMa1Color();
    static std::optional<UIColor> getMa2Color();
    static std::optional<UIColor> getMa3Color();
    static std::optional<UIColor> getMa4Color();

private:
    static std::string priceText(float average);
};
