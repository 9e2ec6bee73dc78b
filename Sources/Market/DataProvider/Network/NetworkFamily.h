#pragma once

#include "Market/DataProvider/Network/NetworkState.h"

#include <cstdint>

class DataEngine;

// The network family as the engine holds it: the servers, the connection's failures and the
// server-list answer's texts. The server-list parser and the engine's connection handling write
// them; screens read them through DataEngine::network() and change them through the engine's
// named commands; tests set them through EngineInternals.
class NetworkFamily {
public:
    explicit NetworkFamily(DataEngine& engine)
        : engine_(engine)
    {
    }

    // The engine's family, for the dispatch's rows.
    static NetworkFamily& of(DataEngine& e);

    const NetworkState& state() const { return state_; }

    // Read whole before anything is replaced: a garbled answer changes nothing. An answer naming
    // no usable quote server keeps the servers held. Only an answer to a kind-0 request is
    // stored: the scheduling servers are asked alone (kind 1), so their list is used for this run
    // while the stored list is the one a quote server gives the start-up group's request.
    bool parseServerlistData(const uint8_t* data, int length, int type);

private:
    DataEngine& engine_;
    NetworkState state_;
    friend class DataEngine;  // the connection handling keeps the server in use and the failures
    friend struct EngineInternals;
};
