#pragma once

#include "Market/CustomClasses/ScrollListView.h"

#include <string>

// The text page of one real-time comment: the whole text drawn in the default font, left-aligned,
// in a page as wide as the screen (turned or not) and as tall as the text is estimated to need,
// never shorter than the screen less 50 points. The scroll view it is put in takes that height.
//
// The comment is the engine's last single comment; the page keeps its own copy of the text it
// shows, because the engine's comment is shared with the charts' commentary pop-up and must not
// be overwritten by the page's "no data" notice or by its clearing.
class StockRelInfoView : public ScrollListView {
public:
    static constexpr const char* kNoDataText = "暂时无数据!";

    StockRelInfoView(const Rect& frame, ViewBaseController* controller);

    int getDataCount() const override { return 1; }
    const void* getData() const override { return shown_.empty() ? nullptr : &shown_; }
    // The page's rectangle for the text shown, in the screen's present orientation.
    Rect getRealRect() const override;
    void drawData(GraphicsContext* context, const Rect& rt) override;
    void drawRect(const Rect& rect) override;
    void clearViewData() override;

    void responseStockRelInfo(const void*) override;
    void responseNoData() override;

    const std::string& shownText() const { return shown_; }

private:
    void show(std::string text);

    std::string shown_;
};
