#pragma once

#include "Foundation/PlistValue.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "support/EngineInternals.h"

#include <initializer_list>

// The futures category tree: the commodity market ("商品市场") holding the category with two
// third-level classes ("铜" 101, "铝" 102) and "大连商品" without; the two top markets named.
// Apart from the screens' fixture, so that only the tests that hold it recompile with the state.
inline void holdFuturesCategories(DataEngine& e, const char* category)
{
    const auto column = [](std::initializer_list<const char*> values) {
        return PlistValue::Array(values.begin(), values.end());
    };
    EngineInternals::futuresProducts(e).dicProductCategory = {
        {"Name", column({"商品市场", category, "铜", "铝", "大连商品"})},
        {"DspType", column({"0", "2", "3", "3", "4"})},
        {"KindID", column({"0", "7", "8", "8", "17"})},
        {"NodeType", column({"0", "1", "0", "0", "0"})},
        {"ClassID", column({"2", "2", "101", "102", "200"})},
    };
    EngineInternals::futuresProducts(e).pdtMarketArray = {"商品市场", "金融市场"};
}
