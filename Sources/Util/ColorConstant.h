#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// A colour as four components between 0 and 1. The screen toolkit's colour type is built on it.
struct RGBAColor {
    float red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const RGBAColor&) const = default;
};

// The standard colours of charts, lists and panels, asked for by key ("clrRise", "clrBK", ...)
// so that every view draws with the same palette. Built once on first use, never changed.
class ColorConstant {
public:
    static ColorConstant& Instance();

    // No colour for a key that is not in the table; keys are case-sensitive.
    std::optional<RGBAColor> getColorWith(std::string_view key) const;

    // Hands a colour's components to drawing code that takes them one by one.
    static void getCGColorFloat(const RGBAColor& color, float& red, float& green, float& blue,
                                float& alpha);

    ColorConstant(const ColorConstant&) = delete;
    ColorConstant& operator=(const ColorConstant&) = delete;

private:
    ColorConstant();

    std::map<std::string, RGBAColor, std::less<>> m_colors;
};
