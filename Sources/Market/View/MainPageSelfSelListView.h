#pragma once

#include "Market/View/SelfSelListView.h"

// The compact own-stock grid for a home page: nine fixed columns (the name and the normal quote
// columns, none sorting), 10 rows a page, the rows those of the own-stock name-set list the home
// page asks for (a page of 10 codes at a time), refreshed on timer 4 while the home page shows
// its first page. Nothing in the application creates it: a home page that shows it makes it with
// its screen as owner and sets isShowSelfSelList while it is visible. Until then it takes no
// name-set answer and no refresh tick, and only pages when pulled.
class MainPageSelfSelListView : public SelfSelListView {
public:
    static constexpr int kHomeRows = 10;

    MainPageSelfSelListView(const Rect& frame, ViewBaseController* controller);

    void buildListHeader() override;
    void FillRows() override;
    int getCanShowRowCount() const override { return kHomeRows; }
    void pageUp() override { turnPage(false); }
    void pageDown() override { turnPage(true); }
    void reloadTableViewData() override;
    // The header row across the list's width, the value columns scrolling beside the name.
    void reloadTitle() override;
    void responseSelfStock(const void*) override;
    void responseUpdate(const void* tick) override;

    bool isShowSelfSelList = false;

protected:
    std::optional<RowSource> rowSource() const override;
    std::vector<QuoteListColumn> valueColumns() const override;

private:
    void turnPage(bool next);
    // The name-set request of the page from offsetpos.
    void requestPageRows() const;
};
