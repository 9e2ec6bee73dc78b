#pragma once

#include "Market/DataProvider/IndexBigItem.h"
#include "Market/View/RecordListView.h"

#include <optional>
#include <string>

// The large-order page of the index analysis screen: the latest large trades of the index's
// market, 30 rows; nothing sorts, pages or refreshes on a timer, and rows cannot be picked.
class IndexBigView : public RecordListView<IndexBigItem> {
public:
    IndexBigView(const Rect& frame, ViewBaseController* controller);

    void buildListHeader() override;
    void FillRows() override;
    std::optional<std::string> getTitle() const override { return std::string("大单监控"); }
    // Also lets go of the engine's large orders.
    void clearViewData() override;
    void pageUp() override {}
    void pageDown() override {}
    void responseUpdate(const void*) override {}
    void responseIndexBigInfo(const void*) override;
};
