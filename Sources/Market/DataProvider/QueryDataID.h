#pragma once

#include <cstdint>
#include <string>

// One security of a security-query answer or of the recently viewed names; the keypad search
// shows them and opens the chart that suits the kind.
class QueryDataID {
public:
    std::string code;  // with its two-letter market prefix
    std::string name;
    int32_t type = 0;  // security kind: 0 index; 7, 8 and 17 futures; others stocks
};
