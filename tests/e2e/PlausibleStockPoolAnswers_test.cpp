#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/SPoolNewerInfo.h"
#include "Market/DataProvider/SPoolPoolInfo.h"
#include "Market/DataProvider/SPoolStockList.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "UIKit/UIAlertView.h"
#include "e2e/EngineOverQuoteServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The engine's stock-pool requests, answered by the local quote server from its small market.
class PlausibleStockPoolAnswers : public EngineOverQuoteServer {
protected:
    void TearDown() override
    {
        UIAlertView::dismissAllVisibleAlerts();
        EngineOverQuoteServer::TearDown();
    }

    std::vector<std::string> configList(const std::string& key) const
    {
        std::vector<std::string> texts;
        for (const PlistValue& value : *e->dicStockPoolList.at(key).array())
            texts.push_back(value.stringValue());
        return texts;
    }
};

TEST_F(PlausibleStockPoolAnswers, TheConfigurationNamesThePoolsAndTheirSubPools)
{
    e->requestSPoolConfig();
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(configList("poolName"), (std::vector<std::string>{"锐拓1号", "锐拓2号", "新股能量池"}));
    EXPECT_EQ(configList("poolNum"), (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_EQ(configList("spoolId"), (std::vector<std::string>{"101", "102", "201", "301"}));
    EXPECT_EQ(configList("spoolName").size(), 4u);
}

TEST_F(PlausibleStockPoolAnswers, APoolPageQuotesItsSharesAsTheMarketDoes)
{
    e->requestSPoolStockList(101, 1, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->spStockList, nullptr);
    EXPECT_EQ(e->spl.total, 3);
    ASSERT_EQ(e->spStockList->listItems.size(), 2u);
    SPoolStockListItem& wuliangye = e->spStockList->listItems[0];
    EXPECT_EQ(wuliangye.name, "五粮液");
    EXPECT_EQ(wuliangye.getDateString(), "20120509");
    EXPECT_EQ(wuliangye.getInPoolTimeString(), "05/09 13:45");
    EXPECT_FALSE(wuliangye.getSYString().empty());

    ASSERT_NO_FATAL_FAILURE(open("SZ000858"));
    EXPECT_EQ(wuliangye.lastclose, e->stk_dynamic->lastclose);
    EXPECT_EQ(wuliangye.newprice, e->stk_dynamic->newprice);
}

TEST_F(PlausibleStockPoolAnswers, TheMembershipPageCarriesMinutePointsOrDayBars)
{
    e->requestSPoolList(0, 0, 20, 1, 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->spPoolList, nullptr);
    EXPECT_EQ(e->spPoolList->minuteorkline, 1);
    ASSERT_EQ(e->spPoolList->listItems.size(), 5u);  // the five A-shares
    EXPECT_EQ(e->splp.total, 5);
    const SPoolPoolInfoItem& moutai = e->spPoolList->listItems[1];
    EXPECT_EQ(moutai.code, "SH600519");
    ASSERT_EQ(moutai.subItems.size(), 2u);
    EXPECT_EQ(moutai.subItems[0].poolId, 101);
    EXPECT_EQ(moutai.attachType, 1);
    ASSERT_EQ(moutai.klineOrmin.size(), 9u);
    EXPECT_EQ(moutai.klineOrmin[0].date, 930);

    e->requestSPoolList(0, 3, 20, 1, 1);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->spPoolList->listItems.size(), 2u);
    const SPoolPoolInfoItem& last = e->spPoolList->listItems[1];
    EXPECT_EQ(last.attachType, 2);
    ASSERT_EQ(last.klineOrmin.size(), 10u);
    EXPECT_EQ(last.klineOrmin.back().date, 20120509);
    EXPECT_GE(last.klineOrmin.back().highprice, last.klineOrmin.back().lowprice);

    e->requestSPoolList(0, 0, 1, 0, 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->spPoolList->minuteorkline, 0);
    EXPECT_TRUE(e->spPoolList->listItems[0].klineOrmin.empty());
}

TEST_F(PlausibleStockPoolAnswers, TheAlertRefreshAndTheSMSAlertSetting)
{
    e->nSuperSPool1 = 1;
    e->refreshStockPoolAlert();
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->spNewerInfo, nullptr);
    EXPECT_EQ(e->spNewerInfo->code, "SZ000858");
    EXPECT_EQ(e->spNewerStatusId, 17);
    EXPECT_EQ(stored("user.plist")["spNewerId"].intValue(), 17);

    e->tmpMsg = 5;
    e->nMsgSuperSPool = e->tmpMsg;
    e->requestSPoolMessageNote(e->nMsgSuperSPool);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->sp_MsgNoteStatus, 0);
    EXPECT_EQ(stored("user.plist")["MsgSuperSPool"].intValue(), 5);

    e->tmpMsg = 8;  // no pool of that bit
    e->nMsgSuperSPool = e->tmpMsg;
    e->requestSPoolMessageNote(e->nMsgSuperSPool);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->sp_MsgNoteStatus, 3);
    EXPECT_EQ(e->nMsgSuperSPool, 5);
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 2u);
    EXPECT_EQ(UIAlertView::visibleAlerts().back()->message(), "短信预警提示设置失败!\n错误原因:其它未知原因.");
}

} // namespace
