#pragma once

#include "Foundation/FixedText.h"

// The HTTP proxy the network thread tunnels through (CONNECT), from the system settings.
struct ProxyInfo {
    FixedText<24> host{};
    FixedText<64> user{};
    FixedText<64> password{};
    int port = 0;
    bool authenticated = false;  // send Basic credentials
};
