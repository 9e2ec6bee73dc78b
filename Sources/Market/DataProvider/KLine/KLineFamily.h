#pragma once

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLine/KLineState.h"

#include <cstdint>

// The K-line family as the engine holds it: the bars of the current security with the
// indicators over them, the day series and buy/sell points kept in those bars, and the chart
// marks. Its parsers write it; the engine's requests note there what they asked for. Screens
// read it through DataEngine::kline(), barSeries() and marks(); tests set it through
// EngineInternals.
class KLineFamily {
public:
    explicit KLineFamily(DataEngine& engine)
        : engine_(engine)
    {
    }

    // The engine's family, for the dispatch's rows.
    static KLineFamily& of(DataEngine& e);

    const KLineState& kline() const { return kline_; }
    const BarSeriesState& barSeries() const { return barSeries_; }
    const MarkState& marks() const { return marks_; }
    // The owner of a mark whose answers carry no code, for the dispatch's rows.
    RecordOwner& recordOwner(RecordOwner MarkState::*owner) { return marks_.*owner; }

    // ---- K-lines ----
    // Picks the reader of one K-line answer by the request it answers: the answer of the latest
    // full request replaces the bars, an incremental one is merged, and an answer to a request
    // since superseded, or of another cycle than the one shown, is dropped. kind is the request
    // kind the answer's tag carries. An empty answer settles its request and reads nothing.
    bool readKlineAnswer(const uint8_t* data, int length, int kind);
    // tag: '0' day, '1' week or month, '2' minute bars (any other: bars of no known class).
    // Both refuse bars that are not in ascending date order.
    bool parseKline(const uint8_t* data, int length, char tag);
    // Older bars go in front of the held ones (those not older than the first held bar are left
    // out); newer bars replace the last held bar of the same period or are appended. Bars of
    // another class than the held ones are refused.
    bool parseMargKline(const uint8_t* data, int length, char tag);

    // ---- Day series kept in the bars ----
    // Each value goes into the day bar of its date; one without such a bar is dropped. The
    // replacing readers set the series' date range to the dates matched, the merging ones
    // widen it.
    bool parseLevel2DDX(const uint8_t* data, int length);
    bool parseLevel2DDY(const uint8_t* data, int length);
    bool parseLevel2DDZ(const uint8_t* data, int length);
    bool parseCapitalLine(const uint8_t* data, int length);
    bool parseMargLevel2DDX(const uint8_t* data, int length);
    bool parseMargLevel2DDY(const uint8_t* data, int length);
    bool parseMargLevel2DDZ(const uint8_t* data, int length);
    bool parseMargCapitalLine(const uint8_t* data, int length);
    // One day-series answer as the dispatch hands it over: merged over held bars, read by the
    // replacing reader over an empty array; false (not announced) when it is not of the bars
    // held. Without a bar array only the capital line is announced, unread.
    bool readLevel2DayAnswer(
        DataEngine::BarSeries series, const uint8_t* data, int length, uint8_t generation);

    // ---- Buy/sell points ----
    bool parseBSPoint(const uint8_t* data, int length);
    bool parseMargeBSPoint(const uint8_t* data, int length, int type);
    // One buy/sell-point answer by its request kind: 0 full, 1 older, 2 newer, 3 not read.
    bool readBSPointAnswer(const uint8_t* data, int length, int kind, uint8_t generation);

    // ---- Information-mine marks and ex-rights data ----
    // Sets infoMineTime from the answer's first four bytes.
    bool parseInfoMinTime(const uint8_t* data, int length);
    // Replaces stockERList; a count below one gives an empty list.
    bool parseStockEXRight(const uint8_t* data, int length);

private:
    bool readSeries(DataEngine::BarSeries series, const uint8_t* data, int length, bool merge);

    DataEngine& engine_;
    KLineState kline_;
    BarSeriesState barSeries_;
    MarkState marks_;
    // The engine's requests note what they asked for, and its reset clears the bars.
    friend class DataEngine;
    friend class KLineFacet;
    friend struct EngineInternals;
};
