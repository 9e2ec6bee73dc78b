#pragma once

#include "Market/DataProvider/ListPaging.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlantList;
class StockID;
class StockList;

// The grouped list on its way back: the packets of its last request and the answers still
// due. It is announced once its last answer is in, however many rows came. Once an answer of
// the group is unreadable, or its first brought nothing, the rest of the group is dropped and
// the list is not announced, so no rows are appended to an older list.
struct GroupedListAnswers {
    int32_t packets = 0, due = 0;
    bool intact = false;
};

// The market lists (list) and a sector's members (pk), with the parameters of their last
// request; the own-stock and recently viewed rows.
struct QuoteListState {
    ListPaging list;
    std::vector<std::shared_ptr<StockList>> stocklistlist;
    std::vector<std::shared_ptr<StockList>> responseselfsellist, responsehistorylist;
    int32_t STK_LISTTYPE = 0;
    std::vector<std::shared_ptr<StockID>> selstockeditlist;
    std::vector<std::shared_ptr<StockList>> mainpageselfselstocklist;
    bool isMainPageSelfSel = false;
    ListPaging pk;
    std::vector<std::shared_ptr<PlantList>> planklist;
    int32_t parentPlantItemIndex = 0;
    std::string planename;
    GroupedListAnswers groupedList;
};
