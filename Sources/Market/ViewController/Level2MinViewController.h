#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

// The Level-2 page of the stock chart screen: a segmented control over three segments (the
// ten-level book beside the order queue, the money-flow chart beside the capital panel, the
// trade-size distribution), each with its own views and request group. The page is never
// pushed; the stock screen decides when it refreshes.
class Level2MinViewController : public ViewBaseController {
public:
    Level2MinViewController();
    ~Level2MinViewController() override;

    void loadSelfView() override;
    // One request group for the selected segment.
    void processRefresh(bool full);
    // Clears the data of every view of the page.
    void reset();
    // Selects a segment on the control (shown on the next value change).
    void setShowSegmentCtrlByIndex(int index);
    void setMinuteViewUserInteractionEnabled(bool enabled);
    // The host calls this when it leaves the navigation stack; no timer of the page outlives it.
    void stopTimers();
};
