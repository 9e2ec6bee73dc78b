#pragma once

struct ExchangeRateState;

// The exchange rates' part of the engine's face: their request and the reader of the rates
// held. DataEngine derives from it, so screens ask the engine itself; the bodies are with the
// family's parser in DataEngine+ExchangeRates.cpp.
class ExchangeRateFacet {
public:
    void requestRMBRate();
    const ExchangeRateState& rmbRates() const;

protected:
    ExchangeRateFacet() = default;
    ~ExchangeRateFacet() = default;
};
