#pragma once

#include <string>

// CCI at one bar, an index around 0.
class CCI_VALUE {
public:
    float dCCI = 0;

    std::string getCCIString() const;
};
