/*
 * Turns a font name into a family, size and weight, and those into Pango descriptions. Metrics are
 * not computed here but asked of the shared font system. Both kinds of description share one
 * builder and differ only in whether the fallback family ends the list.
 */
#include "Graphics/Font.h"

#include "Graphics/FontSystem.h"

#include <pango/pango.h>

#include <utility>

Font::Font(std::string family, double size, Weight weight)
    : family_(std::move(family))
    , size_(size)
    , weight_(weight)
{
}

Font Font::named(std::string_view name, double size)
{
    if (name == "Helvetica") {
        return system(size);
    }
    if (name == "Helvetica-Bold") {
        return boldSystem(size);
    }
    constexpr std::string_view kBoldSuffix = "-Bold";
    // "Serif-Bold" becomes the family "Serif" in bold; the match is case-sensitive, so
    // "Serif-bold" stays a family name.
    if (name.ends_with(kBoldSuffix)) {
        return Font(
            std::string(name.substr(0, name.size() - kBoldSuffix.size())), size, Weight::Bold);
    }
    return Font(std::string(name), size);
}

const FontMetrics& Font::metrics() const
{
    return FontSystem::Instance().metrics(*this);
}

static PangoFontDescription* newDescription(const std::string& families, double size, bool bold)
{
    // The caller owns the description and must free it.
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, families.c_str());
    pango_font_description_set_weight(description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Pango counts in 1/PANGO_SCALE units, and an absolute size is not scaled by the font
    // resolution.
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    return description;
}

// A family the configuration lacks resolves to the sans family, never to the Chinese face.
std::string Font::primaryFamilies() const
{
    if (family_ == kSansFamily) {
        return family_;
    }
    return family_ + "," + kSansFamily;
}

PangoFontDescription* Font::newPangoDescription() const
{
    return newDescription(primaryFamilies() + "," + kFallbackFamily, size_, isBold());
}

PangoFontDescription* Font::newPrimaryPangoDescription() const
{
    return newDescription(primaryFamilies(), size_, isBold());
}
