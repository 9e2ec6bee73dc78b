#pragma once

#include <cstdint>

// What screens keep between visits, for the run: the pages the home and chart screens were left
// on, the K-line cycles and indicators chosen, whether the minute and K-line pages still show
// their turn-to-landscape hint, whether a chart was opened from a web page's link (its title then
// comes from the static record), whether bulletins may pop up (the welcome view has gone), and
// whether the security opened from a list has information marks.
struct ScreenMemory {
    bool isMinShowTag = true, isKlineShowTag = true;
    int32_t nMainScreenPageNumber = 0;
    int32_t nMinViewPageNumber = 0;
    bool isGetTitleFromStaicData = false;
    int32_t kline_cycleIndex = 5;
    int32_t kline_indIndex = 0;
    int32_t kline_ddeIndex = -1;
    int32_t futuersKline_cycleIndex = 5;
    int32_t futureskline_indIndex = 0;
    int32_t nFuturesMinViewPageNumber = 0;
    bool isBulletinAlert = false;
    bool list_infoMine = false;
};
