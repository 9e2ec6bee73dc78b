#pragma once

#include "Market/DataProvider/ExchangeRates/ExchangeRateState.h"

#include <cstdint>

class DataEngine;

// The exchange-rate family as the engine holds it: the rates, written only by the family's parser.
// Screens read them through DataEngine::rmbRates(); tests set them through EngineInternals.
class ExchangeRateFamily {
public:
    // The engine's family, for the dispatch's rows.
    static ExchangeRateFamily& of(DataEngine& e);

    const ExchangeRateState& state() const { return state_; }

    // Replaces the rates and their date; a cut or garbled answer leaves both as they were.
    bool parseRMBRate(const uint8_t* data, int length);

private:
    ExchangeRateState state_;
    friend struct EngineInternals;
};
