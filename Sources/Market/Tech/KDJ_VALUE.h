#pragma once

#include <string>

// KDJ at one bar: K and D normally between 0 and 100, J may leave that range.
class KDJ_VALUE {
public:
    float K = 0, D = 0, J = 0;

    std::string getKString() const;
    std::string getDString() const;
    std::string getJString() const;
};
