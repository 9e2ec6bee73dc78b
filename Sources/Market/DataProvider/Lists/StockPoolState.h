#pragma once

#include "Foundation/PlistValue.h"
#include "Market/DataProvider/ListPaging.h"

#include <cstdint>
#include <memory>

class SPoolNewerInfo;
class SPoolPoolInfo;
class SPoolStockList;

// The pool configuration, the pages of a pool and of the pools each security belongs to, the
// newest entry, and the SMS alert mask on its way to the server.
struct StockPoolState {
    PlistValue::Dict dicStockPoolList;
    std::shared_ptr<SPoolStockList> spStockList;
    ListPaging spl;  // wRow is the pool id
    std::shared_ptr<SPoolPoolInfo> spPoolList;
    ListPaging splp;
    bool splp_minOrKline = false;
    std::shared_ptr<SPoolNewerInfo> spNewerInfo;
    int32_t tmpMsg = 0;
    int32_t sp_MsgNoteStatus = 0;
    // The SMS alert mask in force on the server's side as last known: the stored one, then
    // the last accepted.
    int32_t msgSuperSPoolAccepted = 0;
};
