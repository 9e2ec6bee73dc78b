#pragma once

#include "Market/DataProvider/PlantList.h"
#include "Market/View/RecordListView.h"

#include <optional>
#include <string>

// The member grid of the sector screen: the sector's own quote row, then 19 of its members a
// page. Every request and page step asks for those 19 rows; the parameters of the last sector
// request (the engine's pk) drive paging, sorting and refreshes.
class PlantListView : public RecordListView<PlantList> {
public:
    // Members a page: the sector's own row takes the first of the grid's 20.
    static constexpr int kMembersPerPage = 19;

    PlantListView(const Rect& frame, ViewBaseController* controller);

    void buildListHeader() override;
    void FillRows() override;
    std::string getTitleName() const override;
    // The sector's name with the page counter ("银行 2 / 3"); the name alone on one page, none
    // without a name.
    std::optional<std::string> getTitle() const override;
    // Takes the last sector request's list, mask, order, page and total; rebuilds the header.
    void setRequestParameters();

    void requestListData(int listId, int typeId, int direction, int pos, int num) override;
    // The request again in a refresh group.
    void refresh(int listId, int typeId, int direction, int pos, int num) override;
    void pageUp() override;
    void pageDown() override;
    void responsePlaneList(const void*) override;
    void responseUpdate(const void* tick) override;

    // The page of the last sector request again.
    void refreshLastPage();
};
