#pragma once

#include <string>
#include <string_view>

// Standard Base64 with '=' padding, as HTTP Basic credentials are written.
class Base64 {
public:
    static std::string encode(std::string_view bytes);
};
