#pragma once

#include "Market/DataProvider/FixedText.h"

// One stored quote server: its address text and port.
struct ServerInfo {
    FixedText<256> serverAddr{};
    int serverPort = 0;
};
