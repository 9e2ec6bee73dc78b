#pragma once

#include "TourMarket.h"

#include <cstdint>
#include <string>

// The share a step draws Level-2 or attention records of is the security shown while the step
// runs, as on the screens that ask for them: the engine takes those records only for the
// security shown. The security shown before is shown again when the step ends, so that the
// steps after it find what they found before.
class ShownSecurity {
public:
    explicit ShownSecurity(const TourSecurity& share);
    ~ShownSecurity();
    ShownSecurity(const ShownSecurity&) = delete;
    ShownSecurity& operator=(const ShownSecurity&) = delete;

private:
    std::string code_, name_;
    int32_t type_ = 0;
};
