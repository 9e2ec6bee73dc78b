#include "Market/CustomClasses/StandardFonts.h"

#include "Foundation/TextCoding.h"

namespace {

constexpr int kSysFontSize = 16;

// One line of text is placed in the room of its lower-case letters plus its capitals.
int textHeight(const UIFont& font)
{
    const FontMetrics& metrics = font.metrics();
    return int(metrics.xHeight + metrics.capHeight);
}

}  // namespace

UIFont StandardFonts::GetSysFont()
{
    return GetSysFont2(kSysFontSize);
}

UIFont StandardFonts::GetSysFont2(int size)
{
    return UIFont::named("Helvetica", size);
}

UIFont StandardFonts::GetBoldSysFont()
{
    return GetBoldSysFont2(kSysFontSize);
}

UIFont StandardFonts::GetBoldSysFont2(int size)
{
    return UIFont::named("Helvetica-Bold", size);
}

int StandardFonts::GetSysFontHeight()
{
    return textHeight(GetSysFont());
}

int StandardFonts::GetSysFontHeight2(int size)
{
    return textHeight(UIFont::system(size));
}

// Layout allows one font size of width per character, whatever the glyph.
int StandardFonts::GetSysFontWidth(int size)
{
    return int(UIFont::system(size).size());
}

int StandardFonts::GetSysFontWidth()
{
    return int(GetSysFont().size());
}

int StandardFonts::GetNSStringWidth(std::string_view text)
{
    return int(TextCoding::utf16Length(text)) * GetSysFontWidth();
}
