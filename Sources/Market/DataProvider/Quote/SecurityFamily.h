#pragma once

#include "Market/DataProvider/Quote/SecurityState.h"

#include <cstdint>
#include <optional>
#include <string_view>

class DataEngine;

// The current security as the engine holds it: what the screens opened and the records the
// answers about it bring. Screens read it through DataEngine::security() and change it through
// the engine's named commands (openSecurity, forgetShown, ...); tests set it through
// EngineInternals.
class SecurityFamily {
public:
    explicit SecurityFamily(DataEngine& engine)
        : engine_(engine)
    {
    }

    // The engine's family, for the dispatch's rows.
    static SecurityFamily& of(DataEngine& e);

    const SecurityState& state() const { return state_; }
    // The owner of the dynamic record, for the dispatch's rows.
    RecordOwner& recordOwner(RecordOwner SecurityState::*owner) { return state_.*owner; }
    // A request for the dynamic record of code is about to go out.
    void noteDynamicRequest(std::string_view code) { state_.dynamicOwner.ask(code); }

    // Replaces stk_minute.
    bool parseMinute(const uint8_t* data, int length);
    // Merges into the held trend: the first point overwrites the last one held, the rest are
    // appended. False without a held point.
    bool parseMargMinute(const uint8_t* data, int length);
    bool parseDynamic(const uint8_t* data, int length);
    // Replaces securitystaticlist and puts the code at the front of the recently viewed list.
    bool parseSecuritySData(const uint8_t* data, int length);
    // Replaces securitydynamiclist, which becomes the record of the request it answers.
    bool parseSecurityDData(const uint8_t* data, int length);

    // The number of minute points of the day the expansion of a full minute answer writes,
    // zeroed before it does.
    uint16_t& minutePointCountToFill();

    // The current security's code, name and type; it becomes the code last opened.
    void open(std::string_view code, std::string_view name, int32_t type);
    void openFuturesContract(std::string_view code) { state_.stk_tmpCode = code; }
    void forgetOpenedCode() { state_.stk_tmpCode.clear(); }
    // The list of origin, and the row held for it when one is given.
    void setOrigin(int32_t list, std::optional<int32_t> row);
    // The row held for the current list of origin.
    void moveToOriginRow(int32_t row);

    void forgetStatic() { state_.securitystaticlist.reset(); }
    void forgetDynamic() { state_.securitydynamiclist.reset(); }
    void forgetQuote() { state_.stk_dynamic.reset(); }
    void forgetMinuteTrend() { state_.stk_minute.reset(); }
    // The held trend is dropped and the next one asked for is code's.
    void askWholeMinuteTrend(std::string_view code)
    {
        state_.stk_minute.reset();
        state_.minuteTrendCode = code;
    }
    void completeMinuteTrend();

private:
    // Where the row of a list of origin is held; nullptr for a list that holds its row itself.
    int32_t* rowOf(int32_t list);

    DataEngine& engine_;
    SecurityState state_;
    friend struct EngineInternals;
};
