#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "Market/View/SummaryRows.h"

#include <vector>

// The narrow quote summary beside the minute chart of a stock or an index: thirteen rows of a
// label and its value, in three blocks. A stock shows prices, volumes and turnover; an index
// shows prices, amounts and its market breadth (the breadth rows stay empty until its answer).
// The rows are formatted when a quote or breadth answer comes, not per frame.
class BaseInfoView : public ViewBase {
public:
    static constexpr int kRows = 13;

    BaseInfoView(const Rect& frame, ViewBaseController* controller);

    const Rect& rtclient() const { return rtclient_; }
    // The height of the latest draw over thirteen, truncated; 0 without a static record.
    int getRowHeight() const;

    void drawRect(const Rect& rect) override;
    void responseDynamic(const void*) override;
    void responseUpDown(const void*) override;
    // Lets go of the engine's static, dynamic and breadth records: the outline stays.
    void clearViewData() override;

private:
    void drawAsix(GraphicsContext* context, const Rect& rt);
    // The rows of the security held now; none without its static record and quote.
    static std::vector<SummaryRow> formatRows();
    void quoteChanged(bool redraw);

    Rect rtclient_;
    std::vector<SummaryRow> rows_;
    bool rowsStale_ = true;
};
