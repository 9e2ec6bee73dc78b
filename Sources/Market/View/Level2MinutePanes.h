#pragma once

#include "Graphics/GraphicsContext.h"

#include <cstdint>
#include <string>

// The three Level-2 series of the day drawn minute by minute under a minute chart, each with
// its text row: the minute DDX and the order-count difference as signed bars, the total buy and
// sell volumes as two lines. They draw straight from the engine's `level2` records; the chart
// that shows them hands in how it lays minutes along the pane and its cursor.
class Level2MinutePanes {
public:
    // How a chart lays the minutes out: the landscape chart insets its first minute by a pixel
    // and spreads n over the width less 2; the Level-2 chart starts at the edge and caps the
    // buy/sell lines at a day of 241 minutes.
    struct Mapping {
        int pointCount = 241;
        bool inset = false;
        int buySellCap = 241;
    };
    // What the texts read of the chart's cursor: the selected minute (-1 none) and whether
    // its float panel was ever made.
    struct Cursor {
        int32_t selindex = -1;
        bool panelCreated = false;
    };

    // Lets go of the engine's three series (the capital-flow summary stays).
    static void clearSeries();

    Level2MinutePanes(const Mapping& mapping, const Cursor& cursor)
        : mapping_(mapping)
        , cursor_(cursor)
    {
    }

    enum class Series { MinuteDDX, OrderCountDifference, BuySellVolume };
    // The series' pane: the graph in P less its top 2 rows, then its texts.
    void drawPane(Series series, GraphicsContext* context, const Rect& pane) const;

    void drawMinDDX(GraphicsContext* context, const Rect& rt) const;
    void drawMinDDXText(const Rect& rt) const;
    void drawMinDDXText2(const Rect& rt) const;
    void drawVolDiff(GraphicsContext* context, const Rect& rt) const;
    void drawVolDiffText(const Rect& rt) const;
    void drawBuySellVol(GraphicsContext* context, const Rect& rt) const;
    void drawBuySellText(const Rect& rt) const;
    // The DDX and the order-count difference at the cursor (the day's difference without one).
    std::string getMinDDX() const;
    std::string getVolDiff() const;
    // The day's DDX from the capital-flow summary; empty without one.
    static std::string getCalc();

private:
    void drawDDXPane(GraphicsContext* context, const Rect& pane) const;
    void drawVolDiffPane(GraphicsContext* context, const Rect& pane) const;
    void drawBuySellPane(GraphicsContext* context, const Rect& pane) const;
    float step(const Rect& rt) const;
    float firstX(const Rect& rt) const;

    Mapping mapping_;
    Cursor cursor_;
};
