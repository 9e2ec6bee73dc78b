#pragma once

#include "Market/DataProvider/ListRowEx.h"

// A sector-member row with the change and turnover of the last 7 and 30 days, all in hundredths
// of a percent and shown in one plain colour.
class PlantListEx : public ListRowEx {
public:
    int32_t differ7 = 0;
    int32_t hs7 = 0;
    int32_t differ30 = 0;
    int32_t hs30 = 0;
    char isnews = 0;

    const std::string& getDiffer7String();
    const std::string& getHs7String();
    const std::string& getDiffer30String();
    const std::string& getHs30String();
    virtual UIColor getDiffer7Color() const;
    UIColor getHs7Color() const;
    virtual UIColor getDiffer30Color() const;
    UIColor getHs30Color() const;

    std::string strdiffer7, strhs7, strdiffer30, strhs30;
};
