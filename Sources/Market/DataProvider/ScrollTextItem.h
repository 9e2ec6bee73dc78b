#pragma once

#include <cstdint>
#include <string>

// One scrolling text of a scrolling-text answer.
class ScrollTextItem {
public:
    int32_t scroll_type = 0;  // from a signed byte
    std::string text;
    std::string strBSString;  // filled by no answer
};
