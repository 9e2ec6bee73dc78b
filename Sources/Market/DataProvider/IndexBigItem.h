#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <optional>
#include <string>

// One large trade of a market's stocks.
class IndexBigItem {
public:
    std::string code;
    std::string name;
    int32_t type =
        0;  // 0 large buy, 1 large sell, 2 institutions absorbing, 3 institutions dumping
    int32_t time = 0;  // HHMM
    int32_t vol = 0;

    const std::string& getCodeString() const { return code; }
    const std::string& getNameString() const { return name; }
    // Each text is formatted afresh and kept until the same accessor runs again. A kind
    // outside 0-3 has no text and no colour.
    const std::string& getTypeString();
    const std::string& getTimeString();
    const std::string& getVolString();
    UIColor getCodeColor() const;
    UIColor getNameColor() const;
    std::optional<UIColor> getTypeColor() const;
    UIColor getTimeColor() const;
    UIColor getVolColor() const;

    std::string strtype, strtime, strvol;
};
