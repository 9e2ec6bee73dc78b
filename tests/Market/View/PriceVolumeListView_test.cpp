/*
 * Checks how the futures tick list turns ticks into rows of time, price, volume and change in open
 * interest. The kind, change and time texts come from static functions, tested without engine or
 * window. The row tests put a page of ticks into the shared DataEngine, call responseSecurityMin
 * and read the table's cells, not the drawing.
 */
#include "Market/View/PriceVolumeListView.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFlag = SecurityMinDataItem::kDirectionBit;

// Ticks in answer order, a second apart from 9:30:00, the open interest rising by one a tick: the
// page of the contract shown.
void holdTicks(int count, int32_t firstPosition = 1000)
{
    auto security = std::make_shared<SecurityStatic>();
    security->median = 0;
    // The base for the first row's change when no earlier tick can serve: 1000 - 900 = 100.
    security->yposition = 900;
    DataEngine& engine = DataEngine::Instance();
    HeldSecurity::holdStatic(engine, security);
    EngineInternals::futuresProducts(engine).productCode = "SCRB2501";
    EngineInternals::holdAsOf(EngineInternals::ticks(engine).pageOwner, "SCRB2501");
    auto& ticks = EngineInternals::ticks(engine).pricevolumeList;
    ticks.clear();
    for (int i = 0; i < count; ++i) {
        auto tick = std::make_shared<SecurityMinDataItem>();
        // Hour, minute and second are one number, so count must stay at 60 or below: 93000 + 60
        // would read 9:30:60.
        tick->dtime = 93000 + i;
        tick->price = 3650;
        tick->volume = 10;
        tick->position = firstPosition + i;
        ticks.push_back(tick);
    }
}

}  // namespace

class PriceVolumeListViewTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        list = std::make_shared<PriceVolumeListView>(Rect{0, 0, 320, 297}, nullptr);
        window->addSubview(list);
    }
    std::string cell(int row, int column) const
    {
        return list->getCurSelRow(row)->cell(column)->m_title;
    }

    std::shared_ptr<PriceVolumeListView> list;
};

TEST(PriceVolumeListKind, ClassifiesByOpenInterestChangeVolumeAndDirection)
{
    struct Case {
        uint32_t price;
        int32_t volume, change;
        const char* kind;
    };
    // A change as large as the volume opens or closes on both sides, a smaller one takes its side
    // from the flag, and no change is a hand-over. So of 10 traded, +4 with the flag is 多开仓 and -4
    // is 空平仓. Price 0 gives the flagged kind even without the flag, and a change beyond the
    // volume, -5 of 2, gives 多开仓.
    const Case cases[] = {
        {3650, 10, 10, "双开仓"},
        {3650, 10, -10, "双平仓"},
        {3650 | kFlag, 10, 4, "多开仓"},
        {3650, 10, 4, "空开仓"},
        {3650 | kFlag, 10, -4, "空平仓"},
        {3650, 10, -4, "多平仓"},
        {3650 | kFlag, 10, 0, "多换手"},
        {3650, 10, 0, "空换手"},
        {0, 10, 0, "多换手"},
        {3650, 2, -5, "多开仓"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(
            PriceVolumeListView::getStockType(int32_t(c.price), c.volume, 1000 + c.change, 1000),
            c.kind);
    }
    // Garbled open interest far apart does not overflow into a false kind or change.
    EXPECT_EQ(PriceVolumeListView::getStockType(3650, 10, INT_MAX, INT_MIN), "多开仓");
    // The earlier value comes first here but last in getStockType. INT_MAX less INT_MIN is
    // 4294967295; cut to 32 bits it would be -1 and pass for a small fall.
    EXPECT_EQ(PriceVolumeListView::getIncStock(INT_MIN, INT_MAX), "4294967295");
}

TEST(PriceVolumeListTime, ShowsTheMinuteOnceAndLaterTicksOfItBySeconds)
{
    // lastMinute carries the minute from call to call, so the order of the ticks matters: 93015
    // follows 93005 in the same minute and gives only :15. The four-digit 3005 comes back as it
    // is.
    std::string lastMinute = "0";
    std::vector<std::string> shown;
    for (int32_t dtime : {93005, 93015, 93102, 3005, 143000})
        shown.push_back(PriceVolumeListView::tickTimeText(dtime, lastMinute));
    EXPECT_EQ(shown, (std::vector<std::string>{"9:30", ":15", "9:31", "3005", "14:30"}));
}

TEST_F(PriceVolumeListViewTest, MoreTicksThanRowsShowTheNewestTwentyAgainstTheTickBefore)
{
    struct Case {
        int ticks;
        int rows;
        std::string secondTime, firstChange;
    };
    // 21 and 25 ticks: tick 0 is only the reference; 5 ticks: the previous day's open interest.
    const Case cases[] = {{21, 20, ":02", "1"}, {25, 20, ":02", "1"}, {5, 5, ":01", "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        // With 21 or 25 ticks the rows begin at tick 1: row 0 changes by 1 against tick 0, and row
        // 1 is tick 2, at 9:30:02. With 5 ticks row 0 is tick 0 itself.
        holdTicks(c.ticks);
        list->responseSecurityMin(nullptr);
        ASSERT_EQ(list->getTableRowCount(), c.rows);
        EXPECT_EQ(cell(0, 0), "9:30");
        EXPECT_EQ(cell(1, 0), c.secondTime);
        EXPECT_EQ(cell(0, 3), c.firstChange);
        EXPECT_EQ(cell(1, 3), "1");
        EXPECT_EQ(list->getCurSelRow(c.rows - 1)->rowId, c.rows - 1);
    }
}

TEST_F(PriceVolumeListViewTest, ThePriceLosesTheFlagAndTheVolumeTakesItsColour)
{
    holdTicks(3);
    DataEngine& engine = DataEngine::Instance();
    // Three ticks fit the page, so row and tick numbers agree: flagged, unflagged and price 0 give
    // clrRise, clrFall and clrPlane.
    EngineInternals::ticks(engine).pricevolumeList[0]->price = 3650 | kFlag;
    EngineInternals::ticks(engine).pricevolumeList[2]->price = 0;
    list->responseSecurityMin(nullptr);
    EXPECT_EQ(cell(0, 1), "3650");
    EXPECT_EQ(list->getCurSelRow(0)->cell(2)->m_cr, RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(list->getCurSelRow(1)->cell(2)->m_cr, RecordFormat::namedColor("clrFall"));
    EXPECT_EQ(list->getCurSelRow(2)->cell(2)->m_cr, RecordFormat::namedColor("clrPlane"));
}

TEST_F(PriceVolumeListViewTest, NoTicksLeaveTheHeadersAndNoRows)
{
    holdTicks(0);
    list->responseSecurityMin(nullptr);
    EXPECT_EQ(list->getTableRowCount(), 0);
}
