#pragma once

#include <cstdint>

// Which of the held bars a K-line chart shows. The newest bars come first: `offset` of them are
// scrolled out beyond the right edge, and as many of the rest as there are slots across the
// price pane are drawn. A chart scrolled back into a history shorter than the pane ends at the
// right edge (the empty slots are on the left); a chart showing the newest bar starts at the
// left edge and leaves the right slots empty.
struct KLineWindow {
    int32_t bars = 0;        // held
    int32_t slots = 0;       // that fit across the pane
    int32_t drawn = 0;       // shown
    int32_t first = 0;       // index of the oldest shown bar
    int32_t emptySlots = 0;  // left of the oldest shown bar

    // paneWidth in points, pitch the points one bar takes (at least 1).
    static KLineWindow of(int32_t barCount, int32_t offset, float paneWidth, int32_t pitch);

    // Window indexes (0 = the oldest shown bar) a cursor takes after a step back or forward;
    // -1 when that bar is not shown.
    int32_t firstCursor() const { return shownOrNone(-emptySlots); }
    int32_t lastCursor() const { return shownOrNone(drawn - 1 - emptySlots); }

    // The left edge of window bar k's slot and its centre column.
    int32_t slotLeft(int32_t k, int32_t paneLeft, int32_t pitch) const
    {
        return paneLeft + (emptySlots + k) * pitch;
    }
    static int32_t centre(int32_t slotLeft, int32_t pitch) { return slotLeft + pitch / 2 + 1; }

    bool empty() const { return drawn <= 0; }

private:
    int32_t shownOrNone(int32_t index) const { return index >= 0 && index < drawn ? index : -1; }
};
