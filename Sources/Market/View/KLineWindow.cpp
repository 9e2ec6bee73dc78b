/*
 * Turns the bar count, scroll offset and pane width into the range of bars to draw.
 */
#include "Market/View/KLineWindow.h"

#include <algorithm>

KLineWindow KLineWindow::of(int32_t barCount, int32_t offset, float paneWidth, int32_t pitch)
{
    KLineWindow window;
    window.bars = std::max(barCount, 0);
    window.slots = pitch > 0 ? static_cast<int32_t>(paneWidth / static_cast<float>(pitch)) : 0;
    window.drawn = std::max(std::min(window.slots, window.bars - offset), 0);
    // 100 bars, offset 90 and 30 slots: 10 drawn from index 0, 20 slots empty.
    window.first = window.bars - offset - window.drawn;
    if (offset > 0 && window.slots != window.drawn)
        window.emptySlots = window.slots - window.drawn;
    return window;
}
