#pragma once

#include "Market/CustomClasses/ScrollListView.h"

// The titles of the current fund's news (the engine's openfundnewslist) under a "标题" header,
// one 30-point row each; a tap only highlights a row. "暂无数据!" in the first row after an
// answer announced as having no data, until the news answer comes.
class OpenFundNewsListView : public ScrollListView {
public:
    static constexpr int kRowHeight = 30;
    static constexpr double kPageWidth = 320;

    OpenFundNewsListView(const Rect& frame, ViewBaseController* controller);

    int getRowHeight() const override { return kRowHeight; }
    int getDataCount() const override;
    const void* getData() const override;
    // One header row and a row per news entry.
    Rect getRealRect() const override;
    void drawHeadr(GraphicsContext* context, const Rect& rect) override;
    void drawData(GraphicsContext* context, const Rect& rect) override;

    void responseOpenNewsList(const void*) override;
    void responseNoData() override;
    // Lets go of the engine's news list.
    void clearViewData() override;

private:
    void fitToRows();
};
