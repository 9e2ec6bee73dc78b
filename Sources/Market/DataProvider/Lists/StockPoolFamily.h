#pragma once

#include "Market/DataProvider/Lists/StockPoolState.h"

#include <cstdint>

class DataEngine;

// The stock pools as the engine holds them. The newest-entry and SMS alert answers keep their
// outcome in the user's settings and show it, so the family works with the engine. Screens read
// the pools through DataEngine::stockPools().
class StockPoolFamily {
public:
    explicit StockPoolFamily(DataEngine& engine)
        : engine_(engine)
    {
    }
    // The engine's family, for the dispatch's rows.
    static StockPoolFamily& of(DataEngine& e);

    const StockPoolState& state() const { return state_; }

    // The pools and sub-pools into dicStockPoolList, as parallel lists of texts.
    bool parseSPoolConfig(const uint8_t* data, int length);
    bool parseSPoolStockList(const uint8_t* data, int length);
    bool parseSPoolList(const uint8_t* data, int length);
    // Keeps the entry's status id for the next request (spNewerStatusId, and spNewerId in
    // user.plist).
    bool parseSPoolNewer(const uint8_t* data, int length);
    // Shows the user the result; an accepted mask (tmpMsg) is kept in nMsgSuperSPool and
    // user.plist, a refused one gives way to the mask accepted before.
    bool parseSPoolMessageNote(const uint8_t* data, int length);
    // The SMS alert mask the user's settings keep, in force on the server's side as far as is
    // known, which a refused change gives way to.
    void rememberStoredMessageMask(int32_t mask);

private:
    DataEngine& engine_;
    StockPoolState state_;
    friend class StockPoolFacet;
    friend struct EngineInternals;
};
