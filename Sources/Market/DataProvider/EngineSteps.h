#pragma once

#include "Market/DataProvider/DataEngine.h"

#include <cstdint>
#include <span>
#include <string_view>

// The engine's own steps as the helpers its implementation files keep outside the class reach
// them: the facets' bodies, the answer routes, the refresh timers' scheduling and the Level-2
// request builders. No other layer may include this header (scripts/check-includes).
struct EngineSteps {
    // The engine a facet's body works on: DataEngine derives from each facet.
    template <class Facet> static DataEngine& engine(Facet& facet)
    {
        return static_cast<DataEngine&>(facet);
    }
    template <class Facet> static const DataEngine& engine(const Facet& facet)
    {
        return static_cast<const DataEngine&>(facet);
    }
    static bool sendLevel2Request(DataEngine& e, uint16_t type, std::string_view code,
        std::span<const uint8_t> fields, int kind)
    {
        return e.sendLevel2Request(type, code, fields, kind);
    }
    static bool sendSpanRequest(
        DataEngine& e, uint16_t type, std::string_view code, int32_t date, int32_t len, int kind)
    {
        return e.sendSpanRequest(type, code, date, len, kind);
    }
    static bool holdsBarsOfCurrentSecurity(const DataEngine& e)
    {
        return e.holdsBarsOfCurrentSecurity();
    }
    static void rebuildTenLevelBook(DataEngine& e) { e.rebuildTenLevelBook(); }
    static void updatehandleTimer(DataEngine& e, Timer& timer) { e.updatehandleTimer(timer); }
};
