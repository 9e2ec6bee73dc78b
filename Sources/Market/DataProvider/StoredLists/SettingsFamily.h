#pragma once

#include "Market/DataProvider/StoredLists/SettingsState.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class DataEngine;

// The settings family as the engine holds it: what user.plist and the stored lists keep, loaded
// and saved by the engine, changed by its settings commands and by what the other families learn
// from the server. Screens read it through DataEngine::settings(); tests set it through
// EngineInternals.
class SettingsFamily {
public:
    // The engine's family, for the other families' parsers.
    static SettingsFamily& of(DataEngine& e);

    const SettingsState& state() const { return state_; }

    // What the server says of the user: in good standing (0), not (1), or the account in use
    // elsewhere (2).
    void noteUserStatus(int32_t status) { state_.bUserStatus = status; }
    // The own stocks the server keeps: a download replaces the list, a synchronisation holds
    // them apart (selfselstocklisttmp) until they are merged.
    void replaceOwnStocks(std::vector<std::string> codes)
    {
        state_.selfselstocklist = std::move(codes);
    }
    void holdServerOwnStocks(std::vector<std::string> codes)
    {
        state_.selfselstocklisttmp = std::move(codes);
    }
    // The id of the advertisement held, and the checksum of the interface text held.
    void noteAdvertId(int32_t id) { state_.imageid = id; }
    void noteInterfaceChecksum(int16_t checksum) { state_.nCrcText = checksum; }
    // The newest stock-pool entry the user was told of, and the SMS alert mask in force.
    void noteNewestPoolEntry(int32_t status) { state_.spNewerStatusId = status; }
    void noteMessageNote(int32_t mask) { state_.nMsgSuperSPool = mask; }

private:
    SettingsState state_;
    friend struct EngineInternals;
    // The engine loads, saves and changes the settings through its commands.
    friend class DataEngine;
    friend class SettingsFacet;
};
