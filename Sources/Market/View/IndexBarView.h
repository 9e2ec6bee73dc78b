#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "Market/DataProvider/DataEngine.h"

#include <cstdint>

class StockList;

// The one-line index ticker of the screens' index strips: one entry of the engine's index list
// at a time (name, last price, change, turnover), moving on to the next every five seconds and
// round again after the last. It sends no requests; besides the index-bar answer it takes
// fresher values for the three tracked indexes from the quotes and list rows that pass by.
// The rotation runs only while the ticker is in a window.
class IndexBarView : public ViewBase {
public:
    static constexpr double kHeight = 27;
    static constexpr double kRotationSeconds = 5.0;

    IndexBarView(const Rect& frame, ViewBaseController* controller);
    ~IndexBarView() override;

    // The entry on show, an index into the engine's index list.
    int32_t selected() const { return sel; }
    bool isRotating() const;

    void drawRect(const Rect& rect) override;
    void didMoveToWindow() override;

    void responseIndex(const void*) override;
    void responseDynamic(const void*) override;
    void responseList(int32_t) override;
    void responseSelfStock(const void*) override;

private:
    void handleTimer();
    void drawIndex(GraphicsContext* context, const Rect& rt);
    // Copies the rows of the three tracked indexes into their entries.
    static void updateIndexData(const DataEngine::RefList<StockList>& rows);

    int32_t sel = 0;
    TimerRef timer;
};
