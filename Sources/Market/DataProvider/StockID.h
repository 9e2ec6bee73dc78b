#pragma once

#include <cstdint>
#include <string>

// One security of a key-query answer or of a list the client builds from codes.
class StockID {
public:
    std::string code;  // with its two-letter market prefix
    std::string name;
    int32_t type = 0;  // security kind; 0 where the answer carries none
};
