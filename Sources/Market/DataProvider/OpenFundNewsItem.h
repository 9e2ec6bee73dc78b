#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// One news title of a fund; its id asks for the text.
class OpenFundNewsItem {
public:
    int32_t newsid = 0;
    std::string title;

    const std::string& getTitleString() const { return title; }
    UIColor getTitleColor() const;
};
