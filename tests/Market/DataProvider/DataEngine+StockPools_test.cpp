/*
 * Exercises the stock pool messages in both directions: answer bodies from the fixtures go through
 * the parsers and the held state is compared, while requests are read back from the queue. The
 * parser tests share one pattern, in which a good answer is parsed first and then cut or garbled
 * ones must return false and leave that state alone. The later tests follow values that outlive a
 * message, such as the newer status and the SMS mask, between memory, user.plist and the next
 * request. The last test sends whole packets through the engine's dispatch to see which observer
 * callbacks fire.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/Lists/StockPoolFamily.h"
#include "Market/DataProvider/Lists/StockPoolState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/SPoolNewerInfo.h"
#include "Market/DataProvider/SPoolPoolInfo.h"
#include "Market/DataProvider/SPoolStockList.h"
#include "Market/DataProvider/StockPoolAnswerFixtures.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "quote-server/QuoteReply.h"
#include "support/EngineInternals.h"
#include "support/Frames.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fx = StockPoolAnswerFixtures;
using Bytes = std::vector<uint8_t>;
using Parse = bool (StockPoolFamily::*)(const uint8_t*, int);

// Adds the shared steps to the offline engine: calling a parser through a member pointer, checking
// refusals against a snapshot, and reading back configuration lists and queued requests.
class StockPoolMessages : public OfflineEngineTest {
protected:
    bool parse(Parse method, const Bytes& body)
    {
        return (StockPoolFamily::of(*e).*method)(body.data(), int(body.size()));
    }

    // Every proper prefix of the answer is refused and leaves what the engine holds as it was.
    void expectEveryPrefixRefused(
        Parse method, const Bytes& whole, const std::function<std::string()>& held)
    {
        // The held callback turns the state of interest into text. It is taken before the first
        // cut and compared once after the last, so a good answer should be parsed beforehand to
        // give it something to lose.
        const std::string before = held();
        // Each prefix is copied into a vector of its own, so bytes behind the cut are not part of
        // the buffer. Cut 0 passes length 0, where data() may be null. The full length is left out
        // because it would be accepted.
        for (size_t cut = 0; cut < whole.size(); ++cut)
            EXPECT_FALSE(parse(method, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut))))
                << cut;
        EXPECT_EQ(held(), before);
    }

    struct Garbled {
        const char* what;
        Bytes body;
    };
    // Each garbled answer is refused and leaves what the engine holds as it was.
    void expectRefused(
        Parse method, const std::vector<Garbled>& cases, const std::function<std::string()>& held)
    {
        const std::string before = held();
        // Unlike the prefix check, the state is compared after every case, so a failure names the
        // answer that caused the change.
        for (const Garbled& c : cases) {
            EXPECT_FALSE(parse(method, c.body)) << c.what;
            EXPECT_EQ(held(), before) << c.what;
        }
    }

    // Reads one list of the configuration as texts. A missing key or a value that is not an array
    // gives "(none)", which keeps it apart from a list that is there but empty.
    std::vector<std::string> configList(const std::string& key) const
    {
        std::vector<std::string> texts;
        const auto found = e->stockPools().dicStockPoolList.find(key);
        if (found == e->stockPools().dicStockPoolList.end() || !found->second.array())
            return {"(none)"};
        for (const PlistValue& value : *found->second.array())
            texts.push_back(value.stringValue());
        return texts;
    }

    // The body of the one request queued.
    Bytes sentBody(uint16_t type) const
    {
        // Exactly one request may be queued, so callers that send several have to clear the queue
        // in between.
        const std::vector<Bytes> sent = queued();
        const std::optional<Frame> packet = sent.size() == 1 ? frameOf(sent[0]) : std::nullopt;
        // A missing, extra or wrongly typed request gives the single byte EE instead of an empty
        // body. The configuration request has an empty body, so returning nothing here would let
        // its check pass with no request sent.
        if (!packet || packet->type != type)
            return {0xEE};
        return packet->body;
    }
};

// The first pool has two sub-pools and the second has one, so lists kept per pool get two entries
// and lists kept per sub-pool get three. The colour -1 checks that a negative value survives.
const std::vector<fx::Pool> kTwoPools = {
    {"锐拓1号", "短线强势股", 1,
        {{"短线池", "放量突破", 101, 0, 0xFF3030}, {"波段池", "趋势向上", 102, 1, -1}}},
    {"新股能量池", "资金流入", 3, {{"能量池", "主力净流入", 301, 2, 0x00C060}}},
};

TEST_F(StockPoolMessages, TheConfigurationIsKeptAsParallelListsOfTexts)
{
    ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolConfig, fx::config(kTwoPools)));
    EXPECT_EQ(configList("poolName"), (std::vector<std::string>{"锐拓1号", "新股能量池"}));
    EXPECT_EQ(configList("poolDesc"), (std::vector<std::string>{"短线强势股", "资金流入"}));
    EXPECT_EQ(configList("poolId"), (std::vector<std::string>{"1", "3"}));
    // poolNum ties the flat lists together: with counts 2 and 1, the first two sub-pool entries
    // belong to the first pool and the third to the second.
    EXPECT_EQ(configList("poolNum"), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(configList("spoolName"), (std::vector<std::string>{"短线池", "波段池", "能量池"}));
    EXPECT_EQ(
        configList("spoolDesc"), (std::vector<std::string>{"放量突破", "趋势向上", "主力净流入"}));
    EXPECT_EQ(configList("spoolId"), (std::vector<std::string>{"101", "102", "301"}));
    EXPECT_EQ(configList("dspType"), (std::vector<std::string>{"0", "1", "2"}));
    // Colours are kept as signed decimal texts: 0xFF3030 becomes 16724016 and 0x00C060 becomes
    // 49248.
    EXPECT_EQ(configList("rgbVal"), (std::vector<std::string>{"16724016", "-1", "49248"}));

    // A configuration without pools is valid. It replaces the old one and still leaves all nine
    // keys, each list empty, so readers find the keys they look up.
    ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolConfig, fx::config({})));
    EXPECT_EQ(e->stockPools().dicStockPoolList.size(), 9u);
    EXPECT_TRUE(configList("spoolName").empty());
}

TEST_F(StockPoolMessages, ACutOrGarbledConfigurationChangesNothing)
{
    ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolConfig, fx::config(kTwoPools)));
    const auto held = [&] { return PlistValue(e->stockPools().dicStockPoolList).toXml(); };
    // The pools are sent in reverse order, so that even a partly stored answer would differ from
    // the configuration held.
    expectEveryPrefixRefused(
        &StockPoolFamily::parseSPoolConfig, fx::config({kTwoPools[1], kTwoPools[0]}), held);
    Bytes negativeSubPools = fx::config({kTwoPools[1]});
    // The offset adds up to 36: the pool count (2), the name's length and its 15 UTF-8 bytes, the
    // description's length and its 12 bytes, the pool id (2), then one more to reach the high
    // byte. The count 1 becomes 0x8001, which is -32767 as a signed 16-bit number.
    negativeSubPools[2 + 2 + 15 + 2 + 12 + 2 + 1] = 0x80;  // the sub-pool count's high byte
    expectRefused(&StockPoolFamily::parseSPoolConfig,
        {
            {"negative pool count", {0xFF, 0xFF}},
            {"more pools than bytes", {0x10, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}},
            {"negative sub-pool count", negativeSubPools},
        },
        held);
}

// Uses the fixture's default row; the page test below spells out the values it stands for.
const fx::StockRow kMoutai{};
const fx::StockRow kWuliangye{
    {"SZ000858", "五粮液", 3, 2, 100, 14830, 16313, 13347, 150000, 14901, 14790},
    fx::packed(2012, 5, 9, 13, 45), 14500};

TEST_F(StockPoolMessages, APoolPageReplacesTheHeldOneAndItsTotal)
{
    // The total of 3 is larger than the two rows sent: stockNum and spl.total keep the total,
    // while num counts the rows of this page.
    ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolStockList,
        fx::stockList(101, 3, 20120509, {kMoutai, kWuliangye})));
    ASSERT_NE(e->stockPools().spStockList, nullptr);
    // This reference belongs to the page held now. The next accepted answer replaces that page, so
    // the checks after it go through spStockList again.
    const SPoolStockList& page = *e->stockPools().spStockList;
    EXPECT_EQ(page.poolId, 101);
    EXPECT_EQ(page.stockNum, 3);
    EXPECT_EQ(page.date, 20120509);
    EXPECT_EQ(page.num, 2);
    EXPECT_EQ(e->stockPools().spl.total, 3);
    ASSERT_EQ(page.listItems.size(), 2u);
    const SPoolStockListItem& first = page.listItems[0];
    EXPECT_EQ(first.code, "SH600519");
    EXPECT_EQ(first.name, "贵州茅台");
    EXPECT_EQ((std::vector<int32_t>{first.nType, first.median, first.unit, first.lastclose,
                  first.stopprice, first.stopfall, first.yposition, first.totalequity,
                  first.newprice, first.in_time, first.in_price}),
        (std::vector<int32_t>{3, 2, 100, 168800, 185680, 151920, 26000, 169012, 170250,
            fx::packed(2012, 5, 7, 10, 2), 166000}));
    EXPECT_EQ(page.listItems[1].in_price, 14500);

    // An empty page is accepted too: it clears the rows and sets the total to 0 instead of keeping
    // the earlier page.
    ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolStockList, fx::stockList(102, 0, 20120510, {})));
    EXPECT_TRUE(e->stockPools().spStockList->listItems.empty());
    EXPECT_EQ(e->stockPools().spl.total, 0);
}

TEST_F(StockPoolMessages, ACutPoolPageChangesNothing)
{
    ASSERT_TRUE(
        parse(&StockPoolFamily::parseSPoolStockList, fx::stockList(101, 3, 20120509, {kMoutai})));
    // The snapshot joins the page's address and the total, so putting another page object in place
    // shows up even if the total were the same.
    const auto held = [&] {
        return std::to_string(uintptr_t(e->stockPools().spStockList.get())) + " " +
            std::to_string(e->stockPools().spl.total);
    };
    expectEveryPrefixRefused(&StockPoolFamily::parseSPoolStockList,
        fx::stockList(102, 9, 20120510, {kWuliangye, kMoutai}), held);
    Bytes negativeRows = fx::stockList(102, 9, 20120510, {});
    // Bytes 8 and 9 hold the row count after two 16-bit fields and a 32-bit date. Setting the high
    // byte turns 0 into -32768.
    negativeRows[9] = 0x80;
    EXPECT_FALSE(parse(&StockPoolFamily::parseSPoolStockList, negativeRows));
    EXPECT_EQ(e->stockPools().spl.total, 3);
}

// Gives a row two memberships with different pools, times and prices, so a mix-up of the entries
// can be seen. The chart goes out only when the page's chart flag is 1.
fx::PoolRow poolRow(fx::Chart chart)
{
    fx::PoolRow row;
    row.memberships = {{101, fx::packed(2012, 5, 7, 10, 2), 166000},
        {102, fx::packed(2012, 5, 3, 14, 30), 165100}};
    row.chart = std::move(chart);
    return row;
}

// Makes the run 1000, 1001, 1002 and so on. As each value tells its own position, a point read at
// the wrong stride gives a wrong number.
std::vector<int32_t> values(int count)
{
    std::vector<int32_t> v;
    for (int i = 0; i < count; ++i)
        v.push_back(1000 + i);
    return v;
}

// The chart length is a count of points when the kind's top bit is set, else a size in bytes:
// 8 bytes a minute point, 20 a K-line point.
TEST_F(StockPoolMessages, ChartPointsAreCountedByTheirKind)
{
    struct Case {
        fx::Chart chart;
        int32_t attachType;
        size_t points;
    };
    // Traced by kind: 0x01 with 80 bytes gives 80 / 8 = 10 points and 0x02 gives 80 / 20 = 4. With
    // the top bit set, 0x82 and 0x81 state 4 and 3 points directly. A size of 7 is less than one
    // minute point and gives none; its row carries no chart bytes, so the reader must not skip 7.
    // Kind 0x03 counts 40 / 20 = 2 points but takes 8 bytes for each, hence four values.
    const Case cases[] = {
        {{0x01, 80, values(20)}, 1, 10}, {{0x02, 80, values(20)}, 2, 4},
        {{0x82, 4, values(20)}, 2, 4}, {{0x81, 3, values(6)}, 1, 3}, {{0x01, 7, {}}, 1, 0},
        {{0x03, 40, values(4)}, 3, 2},  // counted as K-line points, read as minute points
    };
    for (const Case& c : cases) {
        // The same row is sent twice. The second one reads correctly only if the first chart used
        // up exactly its own bytes.
        const Bytes body = fx::poolList(0, 1, 20120509, 1, {poolRow(c.chart), poolRow(c.chart)});
        ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolList, body)) << int(c.chart.kind);
        ASSERT_EQ(e->stockPools().spPoolList->listItems.size(), 2u);
        EXPECT_EQ(e->stockPools().spPoolList->minuteorkline, 1);
        for (const SPoolPoolInfoItem& item : e->stockPools().spPoolList->listItems) {
            // attachType is the kind without its top bit, so 0x82 and 0x02 both give 2.
            EXPECT_EQ(item.attachType, c.attachType) << int(c.chart.kind);
            EXPECT_EQ(item.length, int16_t(c.points)) << int(c.chart.kind);
            ASSERT_EQ(item.klineOrmin.size(), c.points) << int(c.chart.kind);
        }
        // The points are taken from the second row, the one that depends on where the first row's
        // chart ended.
        const std::vector<SPoolPoolKlineInfo>& points =
            e->stockPools().spPoolList->listItems[1].klineOrmin;
        // Without points there is no first element to look at.
        if (c.points == 0)
            continue;
        EXPECT_EQ(points[0].date, 1000);
        EXPECT_EQ(points[0].price, 1001);
        // A K-line point takes five values, so its close is 1004 and the next point starts at
        // 1005. A minute point takes two, so the next starts at 1002 and the prices it does not
        // carry stay 0.
        if (c.attachType == 2) {
            EXPECT_EQ(points[0].closeprice, 1004);
            EXPECT_EQ(points[1].date, 1005);
        } else {
            EXPECT_EQ(points[0].highprice, 0);
            EXPECT_EQ(points[1].date, 1002);
        }
    }
}

TEST_F(StockPoolMessages, AMembershipPageReplacesTheHeldOne)
{
    // A chart flag other than 1 carries no chart heads.
    for (uint8_t flag : {0, 2}) {
        const Bytes body = fx::poolList(5, 12, 20120509, flag, {poolRow({}), poolRow({})});
        ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolList, body)) << int(flag);
        const SPoolPoolInfo& page = *e->stockPools().spPoolList;
        EXPECT_EQ(page.poolId, 5);
        EXPECT_EQ(page.totalNum, 12);
        EXPECT_EQ(page.num, 2);
        EXPECT_EQ(page.date, 20120509);
        // Flags 0 and 2 both come out as 0 here, whereas flag 1 gives 1 in the chart test.
        EXPECT_EQ(page.minuteorkline, 0);
        EXPECT_EQ(e->stockPools().splp.total, 12);
        ASSERT_EQ(page.listItems.size(), 2u);
        // The second row is checked because it starts in the right place only if the first row and
        // its memberships were read at their exact length.
        const SPoolPoolInfoItem& item = page.listItems[1];
        EXPECT_EQ(item.code, "SH600519");
        EXPECT_EQ(item.newprice, 170250);
        EXPECT_EQ(item.highprice, 171000);
        EXPECT_EQ(item.poolnum, 2);
        ASSERT_EQ(item.subItems.size(), 2u);
        EXPECT_EQ(item.subItems[1].poolId, 102);
        EXPECT_EQ(item.subItems[1].in_time, fx::packed(2012, 5, 3, 14, 30));
        EXPECT_EQ(item.subItems[1].in_price, 165100);
        EXPECT_TRUE(item.klineOrmin.empty());
    }
}

TEST_F(StockPoolMessages, ACutOrGarbledMembershipPageChangesNothing)
{
    ASSERT_TRUE(
        parse(&StockPoolFamily::parseSPoolList, fx::poolList(5, 12, 20120509, 0, {poolRow({})})));
    const auto held = [&] {
        return std::to_string(uintptr_t(e->stockPools().spPoolList.get())) + " " +
            std::to_string(e->stockPools().splp.total);
    };
    // The two rows carry one chart counted in points and one sized in bytes, 16 bytes being two
    // minute points, so the cuts fall inside both forms.
    expectEveryPrefixRefused(&StockPoolFamily::parseSPoolList,
        fx::poolList(
            6, 2, 20120510, 1, {poolRow({0x82, 1, values(5)}), poolRow({0x01, 16, values(4)})}),
        held);
    Bytes negativeRows = fx::poolList(6, 2, 20120510, 0, {});
    // Bytes 4 and 5 hold the row count. A high byte of 0x80 makes it negative, and a low byte of 1
    // promises a row that does not follow.
    negativeRows[5] = 0x80;
    Bytes rowsPastTheEnd = fx::poolList(6, 2, 20120510, 0, {});
    rowsPastTheEnd[4] = 1;
    // The last two cases fail inside the chart: two K-line points need ten values but five are
    // there, and 65535 minute points would need 524280 bytes with none behind them.
    expectRefused(&StockPoolFamily::parseSPoolList,
        {
            {"negative rows", negativeRows},
            {"more rows than bytes", rowsPastTheEnd},
            {"more points than bytes",
                fx::poolList(6, 1, 20120510, 1, {poolRow({0x82, 2, values(5)})})},
            {"a chart past 16 bits",
                fx::poolList(6, 1, 20120510, 1, {poolRow({0x81, 0xFFFF, {}})})},
        },
        held);
}

TEST_F(StockPoolMessages, TheNewerNoticeKeepsItsStatusForTheNextRequest)
{
    // The file starts with an older status and an unrelated entry, to show that storing the new
    // status changes the one and keeps the other.
    store("user.plist", PlistValue(PlistValue::Dict{{"spNewerId", 3}, {"Phone", "13800000000"}}));
    ASSERT_TRUE(parse(
        &StockPoolFamily::parseSPoolNewer, fx::newer(17, "SZ000858", 101, "五粮液进入短线池")));
    ASSERT_NE(e->stockPools().spNewerInfo, nullptr);
    EXPECT_EQ(e->stockPools().spNewerInfo->status, 17);
    EXPECT_EQ(e->stockPools().spNewerInfo->getCodeString(), "SZ000858");
    EXPECT_EQ(e->stockPools().spNewerInfo->poolId, 101);
    EXPECT_EQ(e->stockPools().spNewerInfo->getPromptString(), "五粮液进入短线池");
    EXPECT_EQ(e->settings().spNewerStatusId, 17);
    EXPECT_EQ(stored("user.plist")["spNewerId"].intValue(), 17);
    EXPECT_EQ(stored("user.plist")["Phone"].stringValue(), "13800000000");

    // The status just received becomes the body of the next request, as four bytes with the low
    // byte first.
    e->refreshStockPoolAlert();
    EXPECT_EQ(sentBody(2952), (Bytes{17, 0, 0, 0}));

    const auto held = [&] {
        return std::to_string(uintptr_t(e->stockPools().spNewerInfo.get())) + " " +
            std::to_string(e->settings().spNewerStatusId);
    };
    expectEveryPrefixRefused(&StockPoolFamily::parseSPoolNewer,
        fx::newer(18, "SH600519", 102, "贵州茅台进入波段池"), held);
    // The refused notices carried 18, so 17 shows that the file was not touched either.
    EXPECT_EQ(stored("user.plist")["spNewerId"].intValue(), 17);
}

// Without a settings file there is nothing to keep the status in; the notice is read all the same.
TEST_F(StockPoolMessages, TheNewerStatusIsStoredOnlyInASettingsFileThatIsThere)
{
    // Removing the file first makes its absence certain; the status must then reach memory without
    // a new file being created.
    std::filesystem::remove(path("user.plist"));
    ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolNewer, fx::newer(5, "SH600000", 201, "")));
    EXPECT_EQ(e->settings().spNewerStatusId, 5);
    EXPECT_FALSE(std::filesystem::exists(path("user.plist")));
}

// An accepted mask stays in force when user.plist cannot be written; the failure is logged.
TEST_F(StockPoolMessages, AFailedWriteOfTheAcceptedMaskIsLogged)
{
    std::filesystem::remove(path("user.plist"));
    // A directory under the file's name makes the write fail while the path still exists.
    std::filesystem::create_directory(path("user.plist"));  // no file can replace it
    LogCapture log;
    // Just the pending mask is set here, not the one in force. The 3 expected in the settings
    // therefore has to be taken from tmpMsg when the result is 0.
    EngineInternals::stockPools(*e).tmpMsg = 3;
    ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolMessageNote, fx::messageNote(0)));
    EXPECT_TRUE(log.contains("--保存短信预警设置到plist文件失败--"));
    EXPECT_EQ(e->settings().nMsgSuperSPool, 3);
}

// The settings screen switches the new mask on and asks the server; only an accepted mask stays,
// in memory and in user.plist. The user is told the result either way.
TEST_F(StockPoolMessages, EachSMSAlertResultIsToldAndOnlyAnAcceptedMaskStays)
{
    struct Case {
        int8_t result;
        const char* message;
        int32_t mask;
    };
    // The accepted result comes last because it moves the mask from 1 to 6, and the refusals
    // before it expect to fall back to 1. Results 5 and -1 have no text of their own and share the
    // one for other causes.
    const Case cases[] = {
        {1, "短信预警提示设置失败!\n错误原因:用户未登录.", 1},
        {2, "短信预警提示设置失败!\n错误原因:用户无此权限.", 1},
        {5, "短信预警提示设置失败!\n错误原因:其它未知原因.", 1},
        {-1, "短信预警提示设置失败!\n错误原因:其它未知原因.", 1},
        {0, "短信预警提示设置成功!", 6},
    };
    // The mask is stored before loadUserData runs, so memory and file both start at 1.
    store("user.plist", PlistValue(PlistValue::Dict{{"MsgSuperSPool", 1}}));
    e->loadUserData();
    ASSERT_EQ(e->settings().nMsgSuperSPool, 1);
    for (const Case& c : cases) {
        // Alerts pile up in the recorder, so it is emptied for each case to let the count of one
        // below hold.
        alerts.raised.clear();
        EngineInternals::stockPools(*e).tmpMsg = 6;
        // Puts the engine in the state it has while the server's answer is awaited: the new mask
        // is already in force and tmpMsg holds the same value.
        EngineInternals::settings(*e).nMsgSuperSPool = e->stockPools().tmpMsg;
        ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolMessageNote, fx::messageNote(c.result)))
            << int(c.result);
        // The result is kept with its sign, so -1 does not turn into 255.
        EXPECT_EQ(e->stockPools().sp_MsgNoteStatus, c.result);
        EXPECT_EQ(e->settings().nMsgSuperSPool, c.mask) << int(c.result);
        EXPECT_EQ(stored("user.plist")["MsgSuperSPool"].intValue(), c.mask) << int(c.result);
        ASSERT_EQ(alerts.raised.size(), 1u);
        const EngineAlert& alert = alerts.raised.front();
        EXPECT_EQ(alert.kind, EngineAlert::Kind::MessageNoteResult);
        EXPECT_EQ(alert.title, "系统提示");
        EXPECT_EQ(alert.message, c.message);
        EXPECT_EQ(alert.button, "确定");
    }
    // Once accepted, a later refusal goes back to the accepted mask.
    EngineInternals::stockPools(*e).tmpMsg = 7;
    EngineInternals::settings(*e).nMsgSuperSPool = 7;
    ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolMessageNote, fx::messageNote(1)));
    // The mask goes back to 6, the value accepted in the loop, and not to the 1 that was loaded at
    // the start.
    EXPECT_EQ(e->settings().nMsgSuperSPool, 6);
}

TEST_F(StockPoolMessages, ClosingTheSMSAlertResultMakesNetworkTipsRarer)
{
    // Both counters start away from their final values, so the reset to 0 and the rise from 10 to
    // 100 can be seen.
    EngineInternals::network(*e).requestFailureCount = 4;
    EngineInternals::network(*e).requestMaxFailCount = 10;
    ASSERT_TRUE(parse(&StockPoolFamily::parseSPoolMessageNote, fx::messageNote(0)));
    ASSERT_EQ(alerts.raised.size(), 1u);
    // Plays the user's press of the button. The counters are checked after this step because it is
    // the closing of the alert that changes them.
    AlertRecorder::answer(alerts.raised.front());
    EXPECT_EQ(e->network().requestFailureCount, 0);
    EXPECT_EQ(e->network().requestMaxFailCount, 100);
    // An empty body has no result byte to read and is refused.
    EXPECT_FALSE(parse(&StockPoolFamily::parseSPoolMessageNote, {}));
}

TEST_F(StockPoolMessages, RequestsCarryTheirFieldsAndKeepThePageAskedFor)
{
    struct Case {
        const char* what;
        std::function<void()> send;
        uint16_t type;
        Bytes body;
    };
    // Numbers go out low byte first: 300 is 0x012C and becomes 2C 01. The value -2 shows the field
    // widths, taking two bytes in the membership request and four in the newer request.
    const Case cases[] = {
        {"config", [&] { e->requestSPoolConfig(); }, 2949, {}},
        {"pool page", [&] { e->requestSPoolStockList(101, 20, 300); }, 2950,
            {101, 0, 20, 0, 0x2C, 0x01}},
        {"memberships", [&] { e->requestSPoolList(-2, 0, 10, 1, 7); }, 2951,
            {0xFE, 0xFF, 0, 0, 10, 0, 1, 7}},
        {"newer", [&] { e->requestSPoolNewer(-2); }, 2952, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"SMS alert", [&] { e->requestSPoolMessageNote(5); }, 2953, {5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // sentBody accepts a queue of exactly one request, so the one from the case before has to
        // go.
        e->clearRequestQueue(true);
        c.send();
        EXPECT_EQ(sentBody(c.type), c.body) << c.what;
        // The two top bits of the block's first byte must be clear for all of these requests.
        EXPECT_EQ(queued()[0][0] >> 6, 0) << c.what;
    }
    // Checked after all five requests, so the later ones must not have disturbed the page
    // remembered for the pool list or the one for memberships.
    EXPECT_EQ((std::vector<int32_t>{
                  e->stockPools().spl.wRow, e->stockPools().spl.wPos, e->stockPools().spl.wNum}),
        (std::vector<int32_t>{101, 20, 300}));
    EXPECT_EQ((std::vector<int32_t>{
                  e->stockPools().splp.wRow, e->stockPools().splp.wPos, e->stockPools().splp.wNum}),
        (std::vector<int32_t>{-2, 0, 10}));
    EXPECT_TRUE(e->stockPools().splp_minOrKline);
}

// The alert refresh asks for the newest entry only while the pool alert is switched on, also
// when it rides along with a request group.
TEST_F(StockPoolMessages, TheAlertRefreshAsksOnlyWhileThePoolAlertIsOn)
{
    EngineInternals::settings(*e).spNewerStatusId = 9;
    // The value 2 shows that just 1 counts as on, not any non-zero value. 1 comes last so that the
    // alert is still on for the request group below.
    for (int32_t on : {0, 2, 1}) {
        e->clearRequestQueue(true);
        EngineInternals::settings(*e).nSuperSPool1 = on;
        // The other two switches stay at 1 throughout, so the outcome depends on nSuperSPool1
        // alone.
        EngineInternals::settings(*e).nSuperSPool2 = 1;
        EngineInternals::settings(*e).nSuperSPoolNewer = 1;
        e->refreshStockPoolAlert();
        EXPECT_EQ(queuedOfType(2952), on == 1 ? 1u : 0u) << on;
    }
    e->clearRequestQueue(true);
    // The type is only named here; attachRequest builds the request, and its body must again be
    // the stored status, 9.
    e->addRequestPackage(2952);
    e->attachRequest();
    EXPECT_EQ(sentBody(2952), (Bytes{9, 0, 0, 0}));
}

// An empty pool page tells the receivers there is no data; the other empty answers say nothing.
TEST_F(StockPoolMessages, EmptyAnswersThroughTheDispatch)
{
    struct Listener : DataEngineOberverInterface {
        int noData = 0, configs = 0, newers = 0;
        void responseNoData() override { ++noData; }
        void responseSPoolConfig(const void*) override { ++configs; }
        void responseSPoolNewer(const void*) override { ++newers; }
    } listener;
    e->observer->attachObserver(&listener);
    // Sends one packet with an empty body for each of the five answer types. Two of them end in
    // responseNoData.
    for (uint16_t type : {2949, 2950, 2951, 2952, 2953}) {
        const Bytes packet = QuoteReply::packet(0x00 | 5, type, 0, {}).bytes();
        EngineInternals::procResponse(*e, packet.data(), int(packet.size()));
    }
    EXPECT_EQ(listener.noData, 2);
    EXPECT_EQ(listener.configs, 0);
    const Bytes packet = QuoteReply::packet(5, 2952, 0, fx::newer(1, "SH600000", 201, "")).bytes();
    EngineInternals::procResponse(*e, packet.data(), int(packet.size()));
    // The count is not reset after the loop, so 1 also proves that the empty newer answer raised
    // no callback.
    EXPECT_EQ(listener.newers, 1);
    EXPECT_EQ(e->settings().spNewerStatusId, 1);
    // The listener is a local object attached by its address, so it must be detached before the
    // test body ends and the address goes stale.
    e->observer->deatchObserver(&listener);
}

}  // namespace
