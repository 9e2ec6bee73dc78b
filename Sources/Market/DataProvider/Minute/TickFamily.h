#pragma once

#include "Market/DataProvider/Minute/TickState.h"

#include <cstdint>
#include <string_view>

class DataEngine;

// The current security's ticks and minute values as the engine holds them, written only by the
// family's parsers, the requests that name what their answers will be of, and the engine's named
// commands. Screens read them through DataEngine::ticks(); tests set them through
// EngineInternals.
class TickFamily {
public:
    // The engine's family, for the dispatch's rows.
    static TickFamily& of(DataEngine& e);

    const TickState& state() const { return state_; }
    // The owner of the page, the window or the minute values, whose answers carry no code, for
    // the dispatch's rows.
    RecordOwner& recordOwner(RecordOwner TickState::*owner) { return state_.*owner; }

    // type: the answer's request kind; 0 the page, any other the window. The window merges an
    // answer only into ticks of the security its request named, else it starts afresh.
    bool parseSecurityMinTrade(const uint8_t* data, int length, int type);
    // type 0 replaces securityminvallist; 1 rewrites its last point and appends the rest. An
    // incremental answer with no record held reads nothing and is still accepted; one for a
    // record of another security than its request named is dropped.
    bool parseSecurityMinValue(const uint8_t* data, int length, int type);

    // What a request about to go out names: the page of ticks asked for, the security of a
    // page's, window's or minute values' answer.
    void notePageRequest(int32_t pos, int16_t num);
    void notePageOwnerRequest(std::string_view code) { state_.pageOwner.ask(code); }
    void noteWindowRequest(std::string_view code) { state_.windowOwner.ask(code); }
    void noteMinuteValueRequest(std::string_view code) { state_.minuteValuesOwner.ask(code); }
    // The number of minute points of the day the expansion of a full minute-value answer writes,
    // zeroed before it does.
    uint16_t& minutePointCountToFill();

    void forgetPagePosition() { state_.securitymindatalist.reset(); }
    void forgetPage();
    void forgetWindow() { state_.mintradelistex.clear(); }
    void forgetMinuteValues() { state_.securityminvallist.reset(); }
    void completeMinuteValues();

private:
    TickState state_;
    friend struct EngineInternals;
};
