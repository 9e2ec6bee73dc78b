#pragma once

#include <cstdint>
#include <string_view>

struct Level2State;

// The Level-2 part of the engine's face: the requests of the ten-level book, the order queues,
// the money flow, the minute series and the trade-size distributions, the reader of what they
// hold and the commands that forget it. DataEngine derives from it, so screens ask the engine
// itself; the bodies are with the family's parsers (Level2/DataEngine+*.cpp).
class Level2Facet {
public:
    // ---- Level-2 books, order queues and money flow (DataEngine+Level2Book.cpp) ----
    void requestLevel2BuySellInfo(std::string_view code);
    void requestDelegateQueue(std::string_view code, int32_t tag);
    void requestCapitalInfo(std::string_view code);

    // ---- Level-2 minute series (DataEngine+Level2Minute.cpp) ----
    void requestLevel2MinDDX(std::string_view code);
    void requestMargLevel2MinDDX();
    void requestLevel2MinDiffer(std::string_view code);
    void requestMargLevel2MinDiffer();
    void requestLevel2BuySellVol(std::string_view code);
    void requestMargLevel2BuySellVol();

    // ---- Trade-size distribution (DataEngine+TradeSize.cpp) ----
    void requestLevel2Scatter(std::string_view code, int32_t pos, int32_t len);
    void requestStockScatter(std::string_view code);
    const Level2State& level2() const;
    void forgetLevel2MinuteSeries();
    void forgetTenLevelBook();
    void forgetOrderQueues();
    void forgetCapitalInfo();
    void forgetLevel2Scatter();
    void forgetStockScatter();

protected:
    Level2Facet() = default;
    ~Level2Facet() = default;
};
