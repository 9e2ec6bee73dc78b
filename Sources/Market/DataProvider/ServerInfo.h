#pragma once

#include "Market/DataProvider/FixedText.h"

// One quote or scheduling server: its address (a host name or dotted address) and TCP port.
struct ServerInfo {
    FixedText<256> serverAddr{};
    int serverPort = 0;
};
