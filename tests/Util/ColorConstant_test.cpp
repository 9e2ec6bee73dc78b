/*
 * Checks the lookup of colours by name, the sharing of one table, and the splitting of a colour
 * into components.
 */
#include "Util/ColorConstant.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorConstant, NamedColours)
{
    const UIColor white{1, 1, 1, 1};
    // Keys are case-sensitive: "clrTM" is found and "clrtm" is not. An unknown key gives no value
    // instead of a default colour.
    const struct {
        const char* key;
        std::optional<UIColor> color;
    } cases[] = {
        {"clrTM", UIColor{1, 1, 0.32f, 0}},
        {"clrtm", std::nullopt},
        {"", std::nullopt},
        {"clrPlane", white},
        {"clrPriceLine", white},
        {"clrLine1", white},
        {"clrListTitleText", white},
        {"clrWhiteText", white},
        {"clrRise", UIColor{1, 0, 0, 1}},
        {"clrFall", UIColor{0, 1, 0, 1}},
        {"clrBK", UIColor{0, 0, 0, 1}},
        {"clrVol", UIColor{1, 1, 0, 0.85f}},
        {"CLRINFOTEXT", UIColor{0.75f, 0.75f, 0.75f, 1}},
        {"clrinfotext", std::nullopt},
        {"clrDarkYellowText", UIColor{0.996f, 0.533f, 0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorConstant::Instance().getColorWith(c.key), c.color) << c.key;
}

TEST(ColorConstant, OneTableForTheWholeRun)
{
    // Equal addresses show that both calls return the same object.
    EXPECT_EQ(&ColorConstant::Instance(), &ColorConstant::Instance());
}

TEST(ColorConstant, ComponentsInOrder)
{
    // Starting at -1, outside the range of a component, exposes an output that was never written.
    float red = -1, green = -1, blue = -1, alpha = -1;
    ColorConstant::getCGColorFloat(UIColor{0.1f, 0.2f, 0.3f, 0.4f}, red, green, blue, alpha);
    EXPECT_EQ((std::array{red, green, blue, alpha}), (std::array{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
