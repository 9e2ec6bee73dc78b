#pragma once

#include "Market/DataProvider/RecordOwner.h"

#include <cstdint>
#include <memory>
#include <string>

class SecurityStatic;
class SecurityDynamic;
class Stkdynamic;
class StkMinute;

// The current security: what the screens opened, its static and dynamic records, its quote and
// its minute trend.
struct SecurityState {
    std::string stk_code, stk_name;
    // The code last opened, stock or futures contract; the futures chart compares it with the
    // contract it shows.
    std::string stk_tmpCode;
    int32_t stk_type = 0;
    // The list the current security was opened from (a SecurityOriginList), and its row there:
    // stk_curIndex in the market and sector lists, stk_indexGXIndex in the index contribution
    // list, stk_selfSelIndex in the own-stock and recently viewed lists,
    // stk_homePageSelfSelIndex in the home page's own stocks.
    int32_t stk_curType = 0;
    int32_t stk_curIndex = 0, stk_indexGXIndex = 0, stk_selfSelIndex = 0,
            stk_homePageSelfSelIndex = 0;
    std::shared_ptr<SecurityStatic> securitystaticlist;
    std::shared_ptr<SecurityDynamic> securitydynamiclist;
    // Whose security the dynamic record is: the code its request named (the answer carries
    // none).
    RecordOwner dynamicOwner;
    std::shared_ptr<Stkdynamic> stk_dynamic;
    std::shared_ptr<StkMinute> stk_minute;
    // The security the latest whole minute trend was asked for: the trend held, whose answers
    // carry no code, is that one's.
    std::string minuteTrendCode;
    uint16_t minLineDspNum = 0;
};
