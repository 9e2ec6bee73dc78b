/*
 * Checks the stock-pool side of the engine against the local quote server: the pool configuration,
 * the page of one pool, the membership pages and the alert settings. Requests go out through the
 * engine, exchange() brings the answers, and the tests read stockPools(), settings() and the
 * stored user.plist. EngineInternals is used where a test has to change engine state itself, as a
 * settings screen would before it sends its request.
 */
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Market/DataProvider/Lists/StockPoolState.h"
#include "Market/DataProvider/SPoolNewerInfo.h"
#include "Market/DataProvider/SPoolPoolInfo.h"
#include "Market/DataProvider/SPoolStockList.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "e2e/EngineOverQuoteServer.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The engine's stock-pool requests, answered by the local quote server from its small market.
class PlausibleStockPoolAnswers : public EngineOverQuoteServer {
protected:
    // Turns one list of the configuration into plain strings for comparison. The key must exist,
    // since at() throws otherwise, and its value must be an array, since the pointer is
    // dereferenced unchecked.
    std::vector<std::string> configList(const std::string& key) const
    {
        std::vector<std::string> texts;
        for (const PlistValue& value : *e->stockPools().dicStockPoolList.at(key).array())
            texts.push_back(value.stringValue());
        return texts;
    }
};

TEST_F(PlausibleStockPoolAnswers, TheConfigurationNamesThePoolsAndTheirSubPools)
{
    e->requestSPoolConfig();
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(
        configList("poolName"), (std::vector<std::string>{"锐拓1号", "锐拓2号", "新股能量池"}));
    // These are the sub-pool counts, in the order of the pool names: 2 + 1 + 1 = 4, which matches
    // the four ids and four names below.
    EXPECT_EQ(configList("poolNum"), (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_EQ(configList("spoolId"), (std::vector<std::string>{"101", "102", "201", "301"}));
    EXPECT_EQ(configList("spoolName").size(), 4u);
}

TEST_F(PlausibleStockPoolAnswers, APoolPageQuotesItsSharesAsTheMarketDoes)
{
    e->requestSPoolStockList(101, 1, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->stockPools().spStockList, nullptr);
    // The total counts the whole pool, not the page. Starting at position 1 of 3 leaves 3 - 1 = 2
    // items, though up to 20 were asked for.
    EXPECT_EQ(e->stockPools().spl.total, 3);
    ASSERT_EQ(e->stockPools().spStockList->listItems.size(), 2u);
    // The reference is read again after open() below, so the test relies on opening a stock
    // leaving this list in place.
    SPoolStockListItem& wuliangye = EngineInternals::stockPools(*e).spStockList->listItems[0];
    EXPECT_EQ(wuliangye.name, "五粮液");
    EXPECT_EQ(wuliangye.getDateString(), "20120509");
    EXPECT_EQ(wuliangye.getInPoolTimeString(), "05/09 13:45");
    EXPECT_FALSE(wuliangye.getSYString().empty());

    ASSERT_NO_FATAL_FAILURE(open("SZ000858"));
    // The row is compared with the opened stock's own quote instead of fixed figures, so the check
    // holds whatever prices the server's market has.
    EXPECT_EQ(wuliangye.lastclose, e->security().stk_dynamic->lastclose);
    EXPECT_EQ(wuliangye.newprice, e->security().stk_dynamic->newprice);
}

TEST_F(PlausibleStockPoolAnswers, TheMembershipPageCarriesMinutePointsOrDayBars)
{
    // The last two arguments choose the attachment: 1, 0 brings minute points, 1, 1 brings day
    // bars, and 0 in the first place brings none, as the three requests of this test show.
    e->requestSPoolList(0, 0, 20, 1, 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->stockPools().spPoolList, nullptr);
    EXPECT_EQ(e->stockPools().spPoolList->minuteorkline, 1);
    ASSERT_EQ(e->stockPools().spPoolList->listItems.size(), 5u);  // the five A-shares
    EXPECT_EQ(e->stockPools().splp.total, 5);
    const SPoolPoolInfoItem& moutai = e->stockPools().spPoolList->listItems[1];
    EXPECT_EQ(moutai.code, "SH600519");
    ASSERT_EQ(moutai.subItems.size(), 2u);
    EXPECT_EQ(moutai.subItems[0].poolId, 101);
    EXPECT_EQ(moutai.attachType, 1);
    ASSERT_EQ(moutai.klineOrmin.size(), 9u);
    // In minute points the date field carries a time of day, here 930; in the day bars below it
    // carries a full date such as 20120509.
    EXPECT_EQ(moutai.klineOrmin[0].date, 930);

    e->requestSPoolList(0, 3, 20, 1, 1);
    ASSERT_NO_FATAL_FAILURE(exchange());
    // Starting at position 3 of 5 leaves two items. They are looked up afresh, because the new
    // answer may have replaced the list that the earlier reference points into.
    ASSERT_EQ(e->stockPools().spPoolList->listItems.size(), 2u);
    const SPoolPoolInfoItem& last = e->stockPools().spPoolList->listItems[1];
    EXPECT_EQ(last.attachType, 2);
    ASSERT_EQ(last.klineOrmin.size(), 10u);
    EXPECT_EQ(last.klineOrmin.back().date, 20120509);
    EXPECT_GE(last.klineOrmin.back().highprice, last.klineOrmin.back().lowprice);

    e->requestSPoolList(0, 0, 1, 0, 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->stockPools().spPoolList->minuteorkline, 0);
    EXPECT_TRUE(e->stockPools().spPoolList->listItems[0].klineOrmin.empty());
}

TEST_F(PlausibleStockPoolAnswers, TheAlertRefreshAndTheSMSAlertSetting)
{
    EngineInternals::settings(*e).nSuperSPool1 = 1;
    e->refreshStockPoolAlert();
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->stockPools().spNewerInfo, nullptr);
    EXPECT_EQ(e->stockPools().spNewerInfo->code, "SZ000858");
    EXPECT_EQ(e->settings().spNewerStatusId, 17);
    // The id is checked both in memory and in the file, as the two must agree after an alert.
    EXPECT_EQ(stored("user.plist")["spNewerId"].intValue(), 17);

    // The value is a set of bits, 5 being 1 + 4. It goes into the engine's settings before the
    // request, so the answer decides whether it stays.
    EngineInternals::stockPools(*e).tmpMsg = 5;
    EngineInternals::settings(*e).nMsgSuperSPool = e->stockPools().tmpMsg;
    e->requestSPoolMessageNote(e->settings().nMsgSuperSPool);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->stockPools().sp_MsgNoteStatus, 0);
    EXPECT_EQ(stored("user.plist")["MsgSuperSPool"].intValue(), 5);

    EngineInternals::stockPools(*e).tmpMsg = 8;  // no pool of that bit
    EngineInternals::settings(*e).nMsgSuperSPool = e->stockPools().tmpMsg;
    e->requestSPoolMessageNote(e->settings().nMsgSuperSPool);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->stockPools().sp_MsgNoteStatus, 3);
    // The refused 8 had already been written to the settings above; the engine has put back 5, the
    // last value the server accepted.
    EXPECT_EQ(e->settings().nMsgSuperSPool, 5);
    // Two requests gave two results, so the accepted change is reported as well as the refused
    // one, whose message is the last raised.
    ASSERT_EQ(alerts.count(EngineAlert::Kind::MessageNoteResult), 2u);
    EXPECT_EQ(alerts.raised.back().message, "短信预警提示设置失败!\n错误原因:其它未知原因.");
}

}  // namespace
