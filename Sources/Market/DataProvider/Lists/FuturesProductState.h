#pragma once

#include "Foundation/PlistValue.h"
#include "Market/DataProvider/ListPaging.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ProductListItem;

// The futures category tree, the class the product list shows and one page of its products.
struct FuturesProductState {
    PlistValue::Dict dicProductCategory;
    PlistValue::Dict dicThirdCategory;
    std::vector<std::string> pdtMarketArray;
    std::string prodcutListTile, curCategoryName, productCode;
    std::string securityMinuteTitle;  // the name of the contract shown (productCode)
    int32_t nKindid = 0, nDisplayType = 0, parentClassId = 0;
    std::vector<std::shared_ptr<ProductListItem>> productlist;
    // The row of productlist the current contract was opened from; the futures chart
    // screen's walk moves it.
    int32_t curIndex = 0;
    ListPaging pdt;
};

// A category of a futures market the user chose, as the category tree describes it: its third
// level (names and class ids, empty without one) and the numbers of its row.
struct FuturesCategoryChoice {
    PlistValue::Dict thirdLevel;
    std::string market, categoryName;
    int32_t kindId = 0, displayType = 0;
    int32_t thirdLevelCount = 0;  // the rows of its third level: the category's class id field
};
