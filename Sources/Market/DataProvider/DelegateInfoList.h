#pragma once

#include <cstdint>
#include <string>

// One order or quote server of a broker, as the broker-information answer names it.
class DelegateInfoList {
public:
    std::string Addr;
    int16_t port = 0;  // sent unsigned, kept as the 16 bits arrived

    const std::string& getAddrString() const { return Addr; }
};
