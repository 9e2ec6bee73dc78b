#pragma once

#include "Market/DataProvider/ProductListItem.h"
#include "Market/View/RecordListView.h"

#include <optional>
#include <string>

// The quote grid of the futures products screen: the contracts of one product class, the name
// fixed beside eleven columns of prices, volume and open interest. Rows come from the engine's
// last product-list answer, whoever asked for it; the server sorts and pages (20 rows a page).
class ProductListView : public RecordListView<ProductListItem> {
public:
    static constexpr int kRowsPerPage = 20;

    ProductListView(const Rect& frame, ViewBaseController* controller);

    // The first column's title; none heads it with the market's name (or "名称"). It shows at
    // the next header build.
    void setFirstColTitle(const std::string& title) override { firstColTitle = title; }
    void setFirstColTitle(std::nullopt_t) { firstColTitle = getTitleName(); }
    const std::string& getFirstColTitle() const { return firstColTitle; }
    std::string getTitleName() const override;

    void buildListHeader() override;
    void FillRows() override;
    int getCanShowRowCount() const override { return kRowsPerPage; }
    // The market's name with the page counter ("上海期货交易所 2 / 3"), the bare name on one page.
    std::optional<std::string> getTitle() const override;

    void requestListData(int listId, int typeId, int direction, int pos, int num) override;
    void responseProductList(const void*) override;
    void responseUpdate(const void* tick) override;

private:
    std::string firstColTitle;
};
