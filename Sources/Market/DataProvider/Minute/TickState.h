#pragma once

#include "Market/DataProvider/ListPaging.h"
#include "Market/DataProvider/RecordOwner.h"

#include <cstdint>
#include <memory>
#include <vector>

class SecurityMinData;
class SecurityMinDataItem;
class SecurityMinVal;

// The ticks and minute values of the current security: the page of ticks the tick list shows
// (pricevolumeList, its position in securitymindatalist and its paging in pvl), the window of the
// latest ticks the quote detail pages through (mintradelistex, described by
// securitymindatalistex), and the minute values of the futures and trend charts.
struct TickState {
    std::vector<std::shared_ptr<SecurityMinDataItem>> pricevolumeList;
    ListPaging pvl;
    std::shared_ptr<SecurityMinData> securitymindatalist;
    std::shared_ptr<SecurityMinData> securitymindatalistex;
    std::vector<std::shared_ptr<SecurityMinDataItem>> mintradelistex;
    std::shared_ptr<SecurityMinVal> securityminvallist;
    uint16_t futureMinLineDspNum = 0;
    // Whose security the page of ticks, the tick window and the held minute values are (the
    // answers carry no code).
    RecordOwner pageOwner, windowOwner, minuteValuesOwner;
};
