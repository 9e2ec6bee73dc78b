#pragma once

#include "UIKit/UIColor.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The standard colours of charts, lists and panels, asked for by key ("clrRise", "clrBK", ...)
// so that every view draws with the same palette. Built once on first use, never changed.
class ColorConstant {
public:
    static ColorConstant& Instance();

    // No colour for a key that is not in the table; keys are case-sensitive.
    std::optional<UIColor> getColorWith(std::string_view key) const;

    // Hands a colour's components to drawing code that takes them one by one.
    static void getCGColorFloat(
        const UIColor& color, float& red, float& green, float& blue, float& alpha);

    ColorConstant(const ColorConstant&) = delete;
    ColorConstant& operator=(const ColorConstant&) = delete;

private:
    ColorConstant();

    std::map<std::string, UIColor, std::less<>> m_colors;
};
