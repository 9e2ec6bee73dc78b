#pragma once

#include <string>

// A security by code and name, as the own-stock editor lists it.
class selStockEditListItem {
public:
    std::string code;
    std::string name;
};
