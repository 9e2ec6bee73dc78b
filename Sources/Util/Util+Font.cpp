#include "Util/Util.h"

#include "Foundation/TextCoding.h"

namespace {

constexpr int kSysFontSize = 16;

} // namespace

// Layout allows one font size of width per character, whatever the glyph.
int Util::GetSysFontWidth(int size)
{
    return size;
}

int Util::GetSysFontWidth()
{
    return GetSysFontWidth(kSysFontSize);
}

int Util::GetNSStringWidth(std::string_view text)
{
    return int(TextCoding::utf16Length(text)) * GetSysFontWidth();
}
