#pragma once

#include "Market/CustomClasses/ScrollTableListViewBase.h"

#include <cstdint>
#include <string>

// The latest trades of the futures contract on the futures chart screen: time, price, volume,
// open-interest change and the trade's open/close kind, 20 rows at most, the oldest at the top.
// Rows are built from the engine's tick page (pricevolumeList), read as chronological; each
// row's open-interest change is taken against the tick before it, so an answer of 21 ticks
// shows its last 20 and uses the first only as that reference. The list does not page, sort
// or select.
class PriceVolumeListView : public ScrollTableListViewBase {
public:
    static constexpr int kListId = 211;
    static constexpr int kShownTicks = 20;
    // The tick request: the newest ticks, counted back from the end of the day.
    static constexpr int32_t kNewestTick = -1;
    static constexpr int16_t kRequestedTicks = -21;

    PriceVolumeListView(const Rect& frame, ViewBaseController* controller);

    void buildListHeader() override;
    void FillRows() override;
    int getCanShowRowCount() const override { return kShownTicks; }
    void pageUp() override {}
    void pageDown() override {}
    std::optional<std::string> getTitle() const override;

    void responseSecurityMin(const void*) override;
    void responseUpdate(const void* tick) override;

    // The open/close kind of a trade from its raw price word (bit 31 the direction flag), its
    // volume and the open interest after it and before it.
    static const std::string& getStockType(
        int32_t price, int32_t volume, int32_t position, int32_t prevposition);
    // The open-interest change as shown.
    static std::string getIncStock(int32_t prevposition, int32_t position);
    // The time column's text for a tick: "H:MM" for the first tick of a minute, ":SS" for a later
    // tick of the same minute (lastMinute holds the minute shown last), an HHMM time unchanged.
    static std::string tickTimeText(int32_t dtime, std::string& lastMinute);
};
