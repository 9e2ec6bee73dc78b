/*
 * Keeps a table of named colours and finds them by exact name. Instance is the way in, as the
 * constructor is private and copying is deleted. A caller tests the optional from getColorWith
 * before using it, and can then split the colour with getCGColorFloat, which needs no instance.
 */
#include "Util/ColorConstant.h"

ColorConstant& ColorConstant::Instance()
{
    // A local static is built on the first call, and the language makes that safe when threads
    // race for it.
    static ColorConstant colorconstanst;
    return colorconstanst;
}

// Components run red, green, blue, alpha, from 0 to 1: clrTM is clrText's yellow with alpha 0, so
// fully transparent. Keys must stay unique, since the map silently keeps one entry for a repeated
// key. Spelling varies, as in CLRINFOTEXT and BombPanelBk, and must be matched exactly.
ColorConstant::ColorConstant()
    : m_colors{
          {"clrTM", {1, 1, 0.32f, 0}},
          {"clrText", {1, 1, 0.32f, 1}},
          {"clrRise", {1, 0, 0, 1}},
          {"clrFall", {0, 1, 0, 1}},
          {"clrBorder", {0.196f, 0.196f, 0.196f, 1}},
          {"clrWndTitle", {0.37f, 0, 0, 1}},
          {"clrWndText", {1, 1, 0, 1}},
          {"clrPlane", {1, 1, 1, 1}},
          {"clrPriceLine", {1, 1, 1, 1}},
          {"clrPriceAve", {1, 1, 0, 1}},
          {"clrVol", {1, 1, 0, 0.85f}},
          {"clrLine1", {1, 1, 1, 1}},
          {"clrLine2", {1, 1, 0, 1}},
          {"clrLine3", {0.87f, 0.23f, 0.84f, 1}},
          {"clrLine4", {0, 1, 0, 1}},
          {"clrCursor", {0.639f, 0.333f, 0.067f, 1}},
          {"clrCursorBlue", {0.004f, 0.216f, 0.341f, 1}},
          {"clrAmount", {1, 1, 0, 1}},
          {"clrBK", {0, 0, 0, 1}},
          {"clrABK", {0, 0, 0, 0.8f}},
          {"clrListTitle", {0.23f, 0.23f, 0.23f, 1}},
          {"clrListItem", {0.15f, 0.15f, 0.15f, 1}},
          {"clrListTitleText", {1, 1, 1, 1}},
          {"clrWhiteText", {1, 1, 1, 1}},
          {"clrWhiteBorder", {0.7f, 0.7f, 0.7f, 0.5f}},
          {"clrBkSel", {0.38f, 0.37f, 0.38f, 1}},
          {"BombPanelBk", {1, 1, 0.9f, 1}},
          {"clrBlackText", {0, 0, 0, 1}},
          {"clrBombSelectBk", {0.35f, 0.35f, 1, 1}},
          {"clrRealInfoTitleTopBk", {0.75f, 0.81f, 0.99f, 1}},
          {"clrRealInfoTitleBottomBk", {0.19f, 0.19f, 0.78f, 1}},
          {"CLRINFOTEXT", {0.75f, 0.75f, 0.75f, 1}},
          {"clrkfall", {0, 1, 1, 1}},
          {"clrligtblue", {0.32f, 1, 1, 1}},
          {"clrBlueText", {0, 0.75f, 0.75f, 1}},
          {"clrRiseEx", {0.867f, 0, 0, 1}},
          {"clrFallEx", {0.005f, 0.722f, 0, 1}},
          {"clrPriceFill", {1, 0.514f, 0.153f, 0.73f}},
          {"clrPriceFill2", {0.576f, 0.576f, 0.576f, 0.25f}},
          {"clrFillBG", {0.094f, 0.055f, 0.027f, 0.6f}},
          {"clrDarkYellowText", {0.996f, 0.533f, 0, 1}},
      }
{
}

std::optional<UIColor> ColorConstant::getColorWith(std::string_view key) const
{
    // The map's std::less<> lets find take the string_view directly, without building a
    // std::string.
    const auto found = m_colors.find(key);
    if (found == m_colors.end())
        return std::nullopt;
    // Returns a copy, so a caller changing it leaves the palette alone.
    return found->second;
}

void ColorConstant::getCGColorFloat(
    const UIColor& color, float& red, float& green, float& blue, float& alpha)
{
    red = color.red;
    green = color.green;
    blue = color.blue;
    alpha = color.alpha;
}
