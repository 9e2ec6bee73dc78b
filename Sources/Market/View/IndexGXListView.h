#pragma once

#include "Market/DataProvider/IndexGXItem.h"
#include "Market/View/RecordListView.h"
#include "Foundation/FixedText.h"

#include <optional>
#include <string>

// The index contribution page of the index analysis screen: the member stocks with their
// change and the index points each contributed, 30 rows, no paging. Only the contribution
// column sorts, and its two orders are the request's two types.
class IndexGXListView : public RecordListView<IndexGXItem> {
public:
    static constexpr int kContributionSortId = 17;

    IndexGXListView(const Rect& frame, ViewBaseController* controller);

    void buildListHeader() override;
    void FillRows() override;
    std::optional<std::string> getTitle() const override { return std::string("指数贡献"); }
    // A header tap: the contribution list of the code shown again, type 1 for direction 0.
    void requestListData(int listId, int typeId, int direction, int pos, int num) override;
    void pageUp() override {}
    void pageDown() override {}
    void responseIndexGX(const void*) override;

private:
    // The code the list shown was asked for, given to its sort requests.
    FixedText<10> markettype{};
};
