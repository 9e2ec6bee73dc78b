#pragma once

#include "Market/View/OpenFundPageGrid.h"

// The three table pages of the fund chart screen, each over one of the engine's fund lists.

// The fund's stock holdings, 20 two-line rows a page (name over code).
class OpenFundHolderStockView : public OpenFundPageGrid {
public:
    OpenFundHolderStockView(const Rect& frame, ViewBaseController* controller);
    void responseOpenFundHolderStock(const void*) override { listAnswered(); }

protected:
    std::size_t listSize() const override;
    void fillRow(ITEM_ROW& row, std::size_t index) const override;
};

// The changes of the fund's shares by reporting date, 30 rows a page.
class OpenFundSharesView : public OpenFundPageGrid {
public:
    OpenFundSharesView(const Rect& frame, ViewBaseController* controller);
    void responseOpenFundShares(const void*) override { listAnswered(); }

protected:
    std::size_t listSize() const override;
    void fillRow(ITEM_ROW& row, std::size_t index) const override;
};

// The structure of the fund's holders by reporting date, 30 rows a page.
class OpenFundStructView : public OpenFundPageGrid {
public:
    OpenFundStructView(const Rect& frame, ViewBaseController* controller);
    void responseOpenFundStruct(const void*) override { listAnswered(); }

protected:
    std::size_t listSize() const override;
    void fillRow(ITEM_ROW& row, std::size_t index) const override;
};
