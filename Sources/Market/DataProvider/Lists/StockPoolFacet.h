#pragma once

#include <cstdint>

struct StockPoolState;

// The stock pools' and SMS alerts' part of the engine's face: their requests, the reader of the
// pools held and the command the alert settings edit with. DataEngine derives from it, so screens
// ask the engine itself; the bodies are with the family's parsers in DataEngine+StockPools.cpp.
class StockPoolFacet {
public:
    void requestSPoolConfig();
    void requestSPoolStockList(int poolId, int pos, int num);
    void requestSPoolList(int poolId, int pos, int num, int minuteorkline, int kline);
    void requestSPoolNewer(int32_t statusId);
    void requestSPoolMessageNote(int32_t choice);
    void refreshStockPoolAlert();
    const StockPoolState& stockPools() const;
    void editSmsAlertMask(int32_t mask);

protected:
    StockPoolFacet() = default;
    ~StockPoolFacet() = default;
};
