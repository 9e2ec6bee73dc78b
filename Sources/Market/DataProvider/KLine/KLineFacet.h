#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct KLineState;
struct BarSeriesState;
struct MarkState;

// The K-lines' part of the engine's face: the requests of the bars, of the day series and
// buy/sell points written into them and of the marks beside them, the readers of what is held,
// and the commands that compute the indicators and reset or adjust the bars. DataEngine derives
// from it, so screens ask the engine itself; the bodies are with the family's parsers
// (KLine/DataEngine+*.cpp).
class KLineFacet {
public:
    // ---- K-lines (DataEngine+KLine.cpp) ----
    void requestKline(std::string_view code, int8_t type, int32_t enddate, int32_t num);
    void requestMargKline(int32_t mode, int32_t num);
    void requestFuturesMargKLine(int32_t mode, int32_t num);
    bool holdsKlineOf(std::string_view code, int32_t cycle) const;
    static bool generateNewKline(int32_t cycle, int32_t prevDate, int32_t curDate);

    // ---- Indicators over the bars (DataEngine+KLineReset.cpp) ----
    void _calcKTech(int32_t cycle);
    void clearKlineData();
    const KLineState& kline() const;
    void forgetShownBars();

    // ---- Day series kept in the bars (DataEngine+Level2Day.cpp) ----
    // The series kept in the day bars by date.
    enum class BarSeries : uint8_t { DDX, DDY, DDZ, CapitalLine, BSPoints };
    void requestLevel2DDX(std::string_view code, int32_t date, int32_t len);
    void requestLevel2DDY(std::string_view code, int32_t date, int32_t len);
    void requestLevel2DDZ(std::string_view code, int32_t date, int32_t len);
    void requestCapitalLine(std::string_view code, int32_t date, int32_t len);
    void requestMargLevel2DDX(int32_t date, int32_t len);
    void requestMargLevel2DDY(int32_t date, int32_t len);
    void requestMargLevel2DDZ(int32_t date, int32_t len);
    void requestMargCapitalLine(int32_t date, int32_t len);
    void resetBarSeriesRanges();

    // ---- Buy/sell points (DataEngine+BuySellPoints.cpp) ----
    void requestBSPoint(std::string_view code, int32_t date, int32_t len);
    void requestMargeBSPoint(int32_t date, int32_t len, int32_t type);
    const BarSeriesState& barSeries() const;
    void rememberBuySellAdvice(std::string advice);
    void forgetBarOverlays();

    // ---- Information-mine marks and ex-rights data (DataEngine+InfoMineAndExRights.cpp) ----
    void requestInfoMinTime(std::string_view code, int32_t time);
    void requestStockEXRight(std::string_view code, int8_t type, bool bChange);
    const MarkState& marks() const;
    int32_t infoMineTimeOf(std::string_view code) const;
    bool holdsExRightsOf(std::string_view code) const;
    void showUnadjustedPrices();
    void writeExRightsPrices();

protected:
    KLineFacet() = default;
    ~KLineFacet() = default;
};
