#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/ImportantIndexState.h"

#include "Market/DataProvider/ImportantaIndexListItem.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/ZDJSItem.h"
#include "e2e/EngineOverQuoteServer.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The important indexes and the up/down counts, asked for by the engine and answered by the
// local quote server in step with its indexes' minute trends.
using PlausibleImportantIndexAnswers = EngineOverQuoteServer;

TEST_F(PlausibleImportantIndexAnswers, ImportantIndexesComeAsPagesOfTheTwoIndexes)
{
    e->requestImportantIndex(0, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->importantIndexes().importantIndexList.size(), 2u);
    EXPECT_EQ(e->importantIndexes().iptIndexlistCount, 2);
    ImportantaIndexListItem& shanghai =
        *EngineInternals::importantIndexes(*e).importantIndexList[0];
    const ImportantaIndexListItem& shenzhen = *e->importantIndexes().importantIndexList[1];
    EXPECT_EQ(shanghai.code, "SH000001");
    EXPECT_EQ(shenzhen.code, "SZ399001");
    EXPECT_EQ(shanghai.nSampleStkNum, 3);
    EXPECT_EQ(shenzhen.nSampleStkNum, 2);
    EXPECT_GE(shanghai.percent + shenzhen.percent, 9999);  // each weight is cut, not rounded
    EXPECT_LE(shanghai.percent + shenzhen.percent, 10000);
    EXPECT_GT(shanghai.PERadio, 0);
    EXPECT_FALSE(shanghai.getTotalAmountString().empty());

    e->requestImportantIndex(1, 20);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_EQ(e->importantIndexes().importantIndexList.size(), 1u);
    EXPECT_EQ(e->importantIndexes().importantIndexList[0]->code, "SZ399001");
    EXPECT_EQ(e->importantIndexes().importantIndexList[0]->sort, 2);
}

TEST_F(PlausibleImportantIndexAnswers, UpDownCountsKeepOneValuePerMinute)
{
    ASSERT_NO_FATAL_FAILURE(open("SH000001"));
    e->requestMinute("SH000001");
    ASSERT_NO_FATAL_FAILURE(exchange());
    const auto minutes = int16_t(e->security().stk_minute->mins.size());
    e->requestZDJSData("SH000001", 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    ASSERT_NE(e->importantIndexes().adjsItemList, nullptr);
    const std::vector<int32_t> whole = e->importantIndexes().adjsItemList->zdjsData;
    ASSERT_EQ(whole.size(), size_t(minutes));
    EXPECT_EQ(e->importantIndexes().adjsItemList->curPos, minutes);
    for (int32_t v : whole) {
        EXPECT_GE(v, -120);
        EXPECT_LE(v, 120);
    }
    // The last value never weighs against the index's change since the close.
    const int32_t change =
        e->security().stk_minute->mins.back().price - e->security().stk_minute->closeprice;
    EXPECT_GE(int64_t(whole.back()) * change, 0);
    EXPECT_NE(whole.back(), 0);

    // The incremental refresh names the minute points held: the last value comes again and the
    // series neither grows nor shifts.
    e->requestZDJSData("SH000001", minutes);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->importantIndexes().adjsItemList->zdjsData, whole);

    // A series cut short catches up from the minute it ends on.
    EngineInternals::importantIndexes(*e).adjsItemList->zdjsData.resize(100);
    e->requestZDJSData("SH000001", 100);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->importantIndexes().adjsItemList->zdjsData, whole);

    // Only the two main indexes have a series.
    e->requestZDJSData("SH600000", 0);
    ASSERT_NO_FATAL_FAILURE(exchange());
    EXPECT_EQ(e->importantIndexes().adjsItemList->zdjsData, whole);
}

}  // namespace
