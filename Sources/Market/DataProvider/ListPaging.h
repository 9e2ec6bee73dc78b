#pragma once

#include <cstdint>

// The parameters of a paged list's last request and the total its last answer gave. Screens read
// them to ask for the next page and copy them into their own paging state when the rows arrive.
// Every paged list keeps one: the market and sector lists, the fund lists, the futures products
// and ticks, and the stock pools. A list that sends no column mask or sort leaves those zero.
struct ListPaging {
    int32_t wRow = 0;     // list id: a market list, a sector, a product class or a pool
    int32_t wField = 0;   // column mask
    int32_t wTypeid = 0;  // sort key
    int32_t bDirect = 0;  // sort direction, sign-extended from its byte
    int32_t wPos = 0;     // first row
    int32_t wNum = 0;     // rows asked for
    int32_t total = 0;    // rows the server holds
};
