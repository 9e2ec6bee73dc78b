#pragma once

#include "Market/DataProvider/DataEngineOberverInterface.h"

#include <string>
#include <vector>

// A receiver that notes, in order, the answers the engine announces to it.
class AnswerRecorder : public DataEngineOberverInterface {
public:
    std::vector<std::string> heard;

    void responseServerList(int32_t kind) override { heard.push_back("ServerList:" + std::to_string(kind)); }
    void responseIndex(const void*) override { heard.push_back("Index"); }
    void responseNoData() override { heard.push_back("NoData"); }
    void responseACCOUNTERR(const void*) override { heard.push_back("ACCOUNTERR"); }
    void responseSecurityStatic(const void*) override { heard.push_back("SecurityStatic"); }
    void responseSwitchMin(const void*) override { heard.push_back("SwitchMin"); }
    void responseLevel2MinDDX(const void*) override { heard.push_back("Level2MinDDX"); }
    void responseLevel2DDX(const void*) override { heard.push_back("Level2DDX"); }
    void responseCapitalLine(const void*) override { heard.push_back("CapitalLine"); }
    void responseLevel2MinDiffer(const void*) override { heard.push_back("Level2MinDiffer"); }
    void responseLevel2BuySellVol(const void*) override { heard.push_back("Level2BuySellVol"); }
    void responseLevel2BuySellInfo(const void*) override { heard.push_back("Level2BuySellInfo"); }
    void responseLevel2Scatter(const void*) override { heard.push_back("Level2Scatter"); }
    void responseBSPoint(const void*) override { heard.push_back("BSPoint"); }
    void responseIndexGX(const void*) override { heard.push_back("IndexGX"); }
    void responseIndexBigInfo(const void*) override { heard.push_back("IndexBigInfo"); }
    void responseInfoMineTime(const void*) override { heard.push_back("InfoMineTime"); }
    void responseStockEXRight(const void*) override { heard.push_back("StockEXRight"); }
    void responseAttentionTrendStock(const void*) override { heard.push_back("AttentionTrendStock"); }
    void responseAttentionTrendPlate(const void*) override { heard.push_back("AttentionTrendPlate"); }
};
