#pragma once

// The own stocks the own-stock benchmarks hold: codes SH600000 on and their quote rows, rises and
// falls around a close, every third with news. Header-only.

#include "Market/DataProvider/StockList.h"

#include <memory>
#include <string>

inline std::string ownStockCode(int n)
{
    return "SH" + std::to_string(600000 + n);
}

inline std::shared_ptr<StockList> ownStockRow(int n)
{
    auto row = std::make_shared<StockList>();
    row->code = ownStockCode(n);
    row->name = "股票" + std::to_string(n);
    row->nType = 3;
    row->bit = 2;
    row->lastcloseprice = 1000 + n * 13;
    row->newprice = row->lastcloseprice + n % 41 - 20;
    row->bulletinNum = int16_t(n % 3);
    return row;
}
