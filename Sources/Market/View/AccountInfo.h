#pragma once

#include "Market/CustomClasses/ScrollListView.h"

// The user's service rights as a drawn table, one row per right of the engine's last login
// answer: name, begin date, end date and whether it is usable now ("有效" or "无效"). The table
// is 550 points wide, wider than the screen, under one header row; the scroll view it is put in
// takes its size. A login answer redraws it.
class AccountInfo : public ScrollListView {
public:
    static constexpr int kRowHeight = 30;
    static constexpr double kWidth = 550;

    AccountInfo(const Rect& frame, ViewBaseController* controller);

    int getRowHeight() const override { return kRowHeight; }
    int getDataCount() const override;
    const void* getData() const override;
    Rect getRealRect() const override;
    void drawHeadr(GraphicsContext* context, const Rect& rt) override;
    void drawData(GraphicsContext* context, const Rect& rt) override;

    void responseNewMobileLogin(const void*) override;
    void responseNoData() override;

private:
    void refit();
};
