#pragma once

#include "UIKit/UIFont.h"

#include <string_view>

// The fonts screens set their texts in: Helvetica, 16 points unless a size is given. A height is
// the x-height plus the cap height, the room one line of text is given.
class StandardFonts {
public:
    StandardFonts() = delete;

    static UIFont GetSysFont();
    static UIFont GetSysFont2(int size);
    static UIFont GetBoldSysFont();
    static UIFont GetBoldSysFont2(int size);
    static int GetSysFontHeight();
    static int GetSysFontHeight2(int size);
    static int GetSysFontWidth(int size);  // the width allowed for one character
    static int GetSysFontWidth();
    static int GetNSStringWidth(std::string_view text);
};
