/*
 * Drives the stock list grid against an offline engine and checks both what it shows and what it
 * asks for. The fixture writes rows and a list header into the engine's state, and responseList
 * makes the grid read them. Paging and refresh calls then queue packets, which takeSent cuts apart
 * and removes, so a test empties the queue before the action it measures. The ranking test also
 * stores a settings file and reloads it before the grid is answered.
 */
#include "Market/View/StockListView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/WallClock.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/ImportantaIndexListItem.h"
#include "Market/DataProvider/ListAnswerFixtures.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/Minute/ImportantIndexState.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/TimerState.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "Util/ColorConstant.h"
#include "Util/Util.h"
#include "support/EngineInternals.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint16_t kListType = 2955;
constexpr uint16_t kImportantIndexType = 2964;

// A list request as the wire carries it: a market list's page, or an own list's codes.
struct ListAsk {
    int list, mask, sort, direction, pos, num;
    bool operator==(const ListAsk&) const = default;
};
// Shares its packet type with ListAsk, so a test must know which form it expects and pick
// takeListAsks or takeCodeAsks to match.
struct CodeAsk {
    int list, held;
    std::vector<std::string> codes;
    bool operator==(const CodeAsk&) const = default;
};

// gtest finds this by argument lookup and prints a failed comparison as named fields instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const ListAsk& a)
{
    return out << "{list " << a.list << " mask " << a.mask << " sort " << a.sort << " dir "
               << a.direction << " pos " << a.pos << " num " << a.num << "}";
}

// Low byte first: the bytes 253 and 1 give 253 + 256 = 509. Both at and at + 1 must lie inside b,
// as the index is not checked.
int le16(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8;
}

// The number n runs through code, name and price, so a cell can be traced back to its row:
// record(1) is SH600001 at 1001 against a close of 1000, while record(0) is unchanged on the day.
std::shared_ptr<StockList> record(int n, int16_t bulletins = 0)
{
    auto row = std::make_shared<StockList>();
    row->code = "SH" + std::to_string(600000 + n);
    row->name = "股票" + std::to_string(n);
    row->nType = 3;
    row->bit = 2;
    row->lastcloseprice = 1000;
    row->newprice = 1000 + n;
    row->bulletinNum = bulletins;
    return row;
}

// The grid with the counts an answer would have left, for the title cases.
class ProbedList : public StockListView {
public:
    using StockListView::StockListView;
    // Sets the protected total and position directly, so a case needs neither rows nor an answer
    // from the engine.
    void holdCounts(int total, int pos)
    {
        m_stockcount = total;
        m_pos = pos;
    }
};

class StockListViewTest : public OfflineEngineTest {
protected:
    void SetUp() override
    {
        OfflineEngineTest::SetUp();
        UIApplication::sharedApplication().reset();
        // Market hours are judged by local time, so the zone is fixed here and the result does not
        // depend on the machine.
        WallClock::setTimeZone("Asia/Shanghai");
        owner = std::make_shared<ViewBaseController>();
        owner->isviewupdate = true;
        list = std::make_shared<ProbedList>(Rect{0, 0, 320, 318}, owner.get());
        window->makeKeyAndVisible();
        window->addSubview(list);
    }
    void TearDown() override
    {
        list.reset();
        owner.reset();
        window.reset();
        // The clock, its zone and the application object outlive the test, so they are put back
        // for the tests that follow.
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
        UIApplication::sharedApplication().reset();
        OfflineEngineTest::TearDown();
    }

    // The engine answered list `id` with `held` rows of a list of `total`, from `pos`.
    void answer(int id, int held, int total, int pos = 0, int sort = 1)
    {
        // Rows are numbered from the page's position, not from 0: with pos 40 and held 5 the
        // engine holds record(40) to record(44).
        EngineInternals::quoteLists(*e).stocklistlist.clear();
        for (int i = 0; i < held; ++i)
            EngineInternals::quoteLists(*e).stocklistlist.push_back(record(pos + i));
        // In order: list id, field mask, sort, direction, position, page size and total. The
        // grid's next request repeats these values, which is why the expected asks carry 509 and
        // 20. The header must be in place before responseList reads it.
        EngineInternals::quoteLists(*e).list = {id, 509, sort, 0, pos, 20, total};
        list->responseList(0);
    }
    // Fills the stored codes and the answered rows from the same numbers in the same order, so
    // that row i belongs to code i. Earlier contents of both lists are dropped first.
    void holdOwnStocks(int count)
    {
        EngineInternals::settings(*e).selfselstocklist.clear();
        EngineInternals::quoteLists(*e).responseselfsellist.clear();
        for (int i = 0; i < count; ++i) {
            EngineInternals::settings(*e).selfselstocklist.push_back(record(i)->code);
            EngineInternals::quoteLists(*e).responseselfsellist.push_back(record(i));
        }
    }
    // Every packet queued, as (type, body), then the queue emptied.
    std::vector<std::pair<int, std::vector<uint8_t>>> takeSent()
    {
        std::vector<std::pair<int, std::vector<uint8_t>>> packets;
        for (const Bytes& block : queued()) {
            // One queued block may carry several packets. Each has a 7-byte head with the type in
            // bytes 1 and 2 and the body length in bytes 5 and 6, so a 10-byte body puts the next
            // packet 17 bytes further on.
            for (size_t at = 0; at + 7 <= block.size();) {
                const size_t length = size_t(block[at + 5] | block[at + 6] << 8);
                packets.push_back({block[at + 1] | block[at + 2] << 8,
                    std::vector<uint8_t>(block.begin() + std::ptrdiff_t(at + 7),
                        block.begin() + std::ptrdiff_t(at + 7 + length))});
                at += 7 + length;
            }
        }
        // Emptying the queue lets the next call see new requests only; several tests call takeSent
        // just for this and drop the result.
        e->clearRequestQueue(true);
        return packets;
    }
    std::vector<ListAsk> takeListAsks()
    {
        std::vector<ListAsk> asks;
        for (const auto& [type, b] : takeSent()) {
            // The body of a page request takes 10 bytes: list at 0, mask at 2, sort at 4,
            // direction at 5, position at 6 and row count at 8. Sort and direction are single
            // bytes, the others two.
            if (type == kListType)
                asks.push_back({le16(b, 0), le16(b, 2), b[4], b[5], le16(b, 6), le16(b, 8)});
        }
        return asks;
    }
    std::vector<CodeAsk> takeCodeAsks()
    {
        std::vector<CodeAsk> asks;
        for (const auto& [type, b] : takeSent()) {
            if (type != kListType)
                continue;
            CodeAsk ask{le16(b, 0), le16(b, 4), {}};
            // The codes start at byte 6, each behind a two-byte length. SH600000 has 8 letters and
            // digits, so its entry fills 10 bytes and the next begins at 16.
            for (size_t at = 6; at + 2 <= b.size();) {
                const size_t n = size_t(le16(b, at));
                ask.codes.emplace_back(
                    b.begin() + std::ptrdiff_t(at + 2), b.begin() + std::ptrdiff_t(at + 2 + n));
                at += 2 + n;
            }
            asks.push_back(ask);
        }
        return asks;
    }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> out;
        for (const auto& field : list->fields())
            out.push_back(field->m_title);
        return out;
    }
    std::vector<int> sortIds() const
    {
        std::vector<int> out;
        for (const auto& field : list->fields())
            out.push_back(field->index);
        return out;
    }
    std::vector<int> shownRowIds() const
    {
        std::vector<int> out;
        for (const auto& row : list->rows())
            out.push_back(row->rowId);
        return out;
    }
    // The end is left out: range(20, 25) gives 20 to 24, and equal bounds give an empty list.
    static std::vector<int> range(int from, int to)
    {
        std::vector<int> out;
        for (int i = from; i < to; ++i)
            out.push_back(i);
        return out;
    }

    // Built by its initializer, so it already exists when SetUp adds the list to it.
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<ViewBaseController> owner;
    std::shared_ptr<ProbedList> list;
};

// Entry i of the three arrays describes one column: its name, whether it is shown, and its sort
// id. The lengths are deliberately not compared, since the damaged cases need arrays that
// disagree. All other settings keep their defaults.
PlistValue rankSettings(const std::vector<std::string>& names, const std::vector<int>& shown,
    const std::vector<int>& sorts)
{
    PlistValue::Array n, d, s;
    for (const auto& name : names)
        n.emplace_back(name);
    for (int flag : shown)
        d.emplace_back(flag);
    for (int sort : sorts)
        s.emplace_back(sort);
    PlistValue settings = ListColumnSettings::defaultSettings();
    settings.set("rankName", n);
    settings.set("rankDspType", d);
    settings.set("rankSort", s);
    return settings;
}

}  // namespace

// The ranking shows the user's columns from FieldSettings.plist: hidden ones go with their cells,
// the rest keep their sort ids, rates carry "%", the code column drops its market letters.
TEST_F(StockListViewTest, RankingColumnsComeFromTheStoredSettings)
{
    // Six columns are stored and 昨收 has display type 0, so five remain; with the name column in
    // front the grid has six.
    store("FieldSettings.plist",
        rankSettings({"最新", "涨幅", "昨收", "代码", "换手", "市净"}, {1, 1, 0, 1, 1, 1},
            {4, 1, -1, 9, 21, 24}));
    e->InitFieldSettings(false);
    list->setViewType(1001);
    answer(0, 2, 2);
    EXPECT_EQ(
        titles(), (std::vector<std::string>{"沪深A股", "最新", "涨幅%", "代码", "换手%", "市净"}));
    EXPECT_EQ(sortIds(), (std::vector<int>{-1, 4, 1, 9, 21, 24}));
    const int w = StandardFonts::GetSysFontWidth(15);
    EXPECT_EQ(list->fields()[0]->m_width, 6 * w);
    EXPECT_EQ(list->fields()[1]->m_width, 4 * w);
    ASSERT_EQ(list->rows().size(), 2u);
    const ITEM_ROW& first = *list->rows()[0];
    ASSERT_EQ(first.m_items.size(), 6u);
    EXPECT_EQ(first.m_items[1]->m_title, e->quoteLists().stocklistlist[0]->getNewPriceString());
    EXPECT_EQ(first.m_items[3]->m_title, "600000");

    // The view type is not set again: reloading the settings and answering once more is enough to
    // replace the columns.
    store("FieldSettings.plist", rankSettings({"最新", "涨幅"}, {0, 0}, {4, 1}));
    e->InitFieldSettings(false);
    answer(0, 2, 2);
    EXPECT_EQ(titles(), std::vector<std::string>{"沪深A股"})
        << "every display type 0: the name column alone";
    for (const auto& row : list->rows())
        EXPECT_EQ(row->m_items.size(), 1u);
}

// Damaged settings (arrays of different lengths, a value of the wrong kind, a missing array)
// never reach the columns: the defaults stand in, and the loader says so.
TEST(ListColumnSettingsTest, DamagedListsGiveTheDefaults)
{
    // The intact settings must be readable, or the refusals below would prove nothing. The second
    // column shows the mapping: flag 0 becomes false and its sort id stays 1.
    const PlistValue whole = rankSettings({"最新", "涨幅"}, {1, 0}, {4, 1});
    ASSERT_TRUE(ListColumnSettings::read(whole, "rank"));
    EXPECT_EQ(
        ListColumnSettings::read(whole, "rank")->at(1), (ListColumnSetting{"涨幅", false, 1}));

    PlistValue wrongKind = whole;
    // The length is right and only the second sort id is a string, so the refusal can come from
    // nothing but its kind.
    wrongKind.set("rankSort", PlistValue::Array{PlistValue(4), PlistValue("1")});
    PlistValue missing = whole;
    // A string takes the place of the whole array, so the key is present but holds no list.
    missing.set("rankDspType", PlistValue("none"));
    for (const PlistValue& damaged :
        {rankSettings({"最新", "涨幅", "昨收"}, {1, 1}, {4, 1, -1}), wrongKind, missing}) {
        EXPECT_FALSE(ListColumnSettings::read(damaged, "rank"));
        // Created anew for each damaged set and after the read above, so the message has to come
        // from columnsOf in this very round.
        LogCapture log;
        EXPECT_EQ(
            ListColumnSettings::columnsOf(*damaged.dict(), "rank"), ListColumnSettings::defaults());
        EXPECT_TRUE(log.contains("damaged"));
    }
    EXPECT_EQ(ListColumnSettings::defaults().size(), 15u);
}

// Each kind's columns: how many, and which sort.
TEST_F(StockListViewTest, KindsChooseTheirColumnSets)
{
    struct Case {
        int kind, listId;
        size_t fields;
        std::vector<int> firstSortIds;
    };
    // Kinds 1009, 1010 and 1020 all use list 0 yet expect 10, 7 and 4 columns, so the kind decides
    // the set and not the list id.
    const Case cases[] = {
        {1003, 101, 13, {-1, -1, -1}},
        {1007, 17, 19, {-1, -1, -1}},
        {1009, 0, 10, {-1, 10, 11}},
        {1010, 0, 7, {-1, 5, 6}},
        {1020, 0, 4, {-1, 4, 25}},
        {1002, 105, 9, {-1, 4, 1}},
        {1008, 31, 9, {-1, -1, -1}},
        {1005, 102, 9, {-1, -1, -1}},
        {1011, 104, 9, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        list->setViewType(c.kind);
        list->setListId(c.listId);
        // No answer arrives in this test, so the header is built by hand once kind and list id are
        // both set.
        list->buildListHeader();
        EXPECT_EQ(list->fields().size(), c.fields);
        const std::vector<int> ids = sortIds();
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3), c.firstSortIds);
    }
}

// A row with bulletins shows its name with "*" in the white text colour; the important-index
// columns fill from the figures at the row's place, and stay empty past them.
TEST_F(StockListViewTest, NameMarksAndImportantIndexFigures)
{
    list->setViewType(1007);
    auto figures = std::make_shared<ImportantaIndexListItem>();
    figures->nSampleStkNum = 50;
    // One figure for two rows: row 0 finds its figure, while row 1 lies past the end and must stay
    // empty.
    EngineInternals::importantIndexes(*e).importantIndexList = {figures};
    // Set up without answer(), which would give rows without bulletins and the mask 509. Here row
    // 0 has three bulletins and row 1 has none.
    EngineInternals::quoteLists(*e).stocklistlist = {record(0, 3), record(1)};
    EngineInternals::quoteLists(*e).list = {17, 17, 0, 0, 0, 20, 2};
    list->responseList(0);
    ASSERT_EQ(list->rows().size(), 2u);
    const ITEM& marked = *list->rows()[0]->m_items[0];
    EXPECT_EQ(marked.m_title, "股票0*");
    EXPECT_EQ(marked.m_cr, ColorConstant::Instance().getColorWith("clrWhiteText"));
    EXPECT_TRUE(list->rows()[0]->bInfoMine);
    const ITEM& plain = *list->rows()[1]->m_items[0];
    EXPECT_EQ(plain.m_title, "股票1");
    EXPECT_EQ(plain.m_cr, e->quoteLists().stocklistlist[1]->getStockNameColor());
    // Index 18 is the last of the 19 columns of kind 1007, filled from nSampleStkNum.
    EXPECT_EQ(list->rows()[0]->m_items[18]->m_title, "50");
    EXPECT_EQ(list->rows()[1]->m_items[18]->m_title, "");
}

// The paging cases: a server-paged list of 45 rows, the national index list holding 25 rows and
// the own stocks with 37 codes.
TEST_F(StockListViewTest, ServerPagesWrapAtBothEnds)
{
    list->setViewType(1001);
    struct Case {
        int total, pos;
        bool down;
        int asked;
    };
    // Pages start at multiples of 20. Of 45 rows the last page starts at 40, so down from 40 wraps
    // to 0 and up from 0 goes to 40. With exactly 40 rows, up goes to 20, since a page from 40
    // would be empty. An empty list stays at 0.
    for (const Case& c : {Case{45, 40, true, 0}, Case{45, 0, false, 40}, Case{40, 0, false, 20},
             Case{45, 20, true, 40}, Case{0, 0, false, 0}}) {
        answer(0, 5, c.total, c.pos);
        // Drops whatever the answer itself may have queued, so that only the paging request is
        // compared.
        takeSent();
        c.down ? list->pageDown() : list->pageUp();
        EXPECT_EQ(takeListAsks(), (std::vector<ListAsk>{{0, 509, 1, 0, c.asked, 20}}))
            << c.total << " rows from " << c.pos << (c.down ? " down" : " up");
    }
}

// This list arrives whole, and paging moves a window of 20 over the rows held. The request
// therefore repeats position 0 each time, and the new window shows when the grid is next answered.
TEST_F(StockListViewTest, TheNationalIndexListPagesThroughTheRowsItHolds)
{
    list->setViewType(1003);
    answer(101, 25, 25);
    EXPECT_EQ(shownRowIds(), range(0, 20));
    struct Step {
        bool down;
        std::vector<int> shown;
    };
    // From the first window, down shows the last five rows, down again wraps to the start, and up
    // from there wraps back to those five.
    for (const Step& step :
        {Step{true, range(20, 25)}, Step{true, range(0, 20)}, Step{false, range(20, 25)}}) {
        takeSent();
        step.down ? list->pageDown() : list->pageUp();
        EXPECT_EQ(takeListAsks(), (std::vector<ListAsk>{{101, 509, 1, 0, 0, 20}}))
            << "the same position again";
        // The engine's rows are the same as before, so any change in the rows shown comes from the
        // moved window alone.
        list->responseList(0);
        EXPECT_EQ(shownRowIds(), step.shown);
    }
}

TEST_F(StockListViewTest, OwnStocksPageInsideTheirWindow)
{
    list->setViewType(1009);
    holdOwnStocks(37);
    // The header gives a total of 0, so the two windows, 0 to 19 and 20 to 36, must follow from
    // the 37 stocks held and not from the answer.
    EngineInternals::quoteLists(*e).list = {107, 2177, 10, 0, 0, 100, 0};
    list->responseList(0);
    EXPECT_EQ(shownRowIds(), range(0, 20));
    const std::vector<std::string> codes = e->settings().selfselstocklist;
    struct Step {
        bool down;
        int offset;
    };
    // The offset goes 0, 20, back to 0, and then up to 20 again, as 40 would lie beyond the 37
    // codes.
    for (const Step& step : {Step{true, 20}, Step{true, 0}, Step{false, 20}}) {
        takeSent();
        step.down ? list->pageDown() : list->pageUp();
        EXPECT_EQ(list->selfStk_offsetpos, step.offset);
        EXPECT_EQ(takeCodeAsks(), (std::vector<CodeAsk>{{107, 37, codes}}))
            << "every page asks from code 0";
    }
    // The last step left the offset at 20, so this answer shows the remaining 17 rows.
    list->responseList(0);
    EXPECT_EQ(shownRowIds(), range(20, 37));
}

// The stage statistics ask for fewer rows near the end of a short list, never fewer than one.
TEST_F(StockListViewTest, StageStatisticsCountStaysPositive)
{
    list->setViewType(1010);
    list->setFieldMask(1025);
    struct Case {
        int total, asked;
    };
    // The figures fit the total less 21, kept between 1 and 20: 30 rows ask for 9, 21 rows would
    // give 0 and ask for 1, and 500 rows ask for a full page.
    for (const Case& c : {Case{0, 1}, Case{21, 1}, Case{30, 9}, Case{500, 20}}) {
        list->holdCounts(c.total, 0);
        takeSent();
        list->requestListData(0, 5, 0, 0, 20);
        EXPECT_EQ(takeListAsks(), (std::vector<ListAsk>{{0, 1025, 5, 0, 0, c.asked}}))
            << c.total << " rows";
    }
}

TEST_F(StockListViewTest, TitlesCountPages)
{
    struct Case {
        int listId, total, pos, offset, ownOffset;
        const char* title;
    };
    // The current page comes from a different place for each sort of list: the answer's position
    // for list 0, the own-stock offset for 107 and the window offset for 101. Position 20 of 45
    // rows reads as 2 / 3. A list of 20 rows or none shows the title without a count.
    const Case cases[] = {
        {0, 45, 20, 0, 0, "沪深股市 2 / 3"},
        {0, 20, 0, 0, 0, "沪深股市"},
        {0, 1130, 40, 0, 0, "沪深股市 3 / 57"},
        {0, 0, 0, 0, 0, "沪深股市"},
        {107, 100, 0, 0, 40, "沪深股市 3 / 6"},
        {101, 25, 0, 20, 0, "沪深股市 2 / 2"},
    };
    list->setTitleName("沪深股市");
    for (const Case& c : cases) {
        list->setListId(c.listId);
        list->holdCounts(c.total, c.pos);
        list->offsetpos = c.offset;
        list->selfStk_offsetpos = c.ownOffset;
        EXPECT_EQ(list->getTitle(), c.title);
    }
    list->setTitleName("");
    list->setListId(0);
    list->holdCounts(45, 0);
    EXPECT_EQ(list->getTitle(), "沪深A股 1 / 3") << "without a title, the list's name";
}

// Timer 1 refreshes the list once its interval has passed, but not while the market is closed
// and a list was answered, even with no rows; a list never answered is still asked for.
TEST_F(StockListViewTest, TimedRefreshWaitsForTheMarket)
{
    if (!e->timers().updatetimer1)
        e->InitTimer();
    list->setViewType(1001);
    // The address of the timer tells responseUpdate which timer fired.
    const void* tick = e->timers().updatetimer1.get();
    constexpr int kNeverAnswered = -1;
    struct Case {
        int hour;
        int rowsAnswered;
        bool refreshed;
    };
    for (const Case& c : {Case{10, 3, true}, Case{20, 3, false}, Case{20, 0, false},
             Case{20, kNeverAnswered, true}}) {
        // The day is a Monday, so the hour alone decides: at 10 the market is open, at 20 it is
        // closed.
        WallClock::setNowForTesting(WallClock::fromLocal({2012, 3, 5, c.hour, 0, 0, 1, 64}));
        EngineInternals::quoteLists(*e).stocklistlist.clear();
        // The same grid serves all four cases, so the earlier answers must be forgotten here;
        // otherwise the last case would not count as never answered.
        list->clearOffset();
        if (c.rowsAnswered != kNeverAnswered) {
            // The rows pass through the engine's parser as bytes, so an answer with no rows is
            // still an answer and differs from having had none.
            const Bytes rows =
                ListAnswerFixtures::list(0, 509, 45, ListAnswerFixtures::numbered(c.rowsAnswered));
            ASSERT_TRUE(QuoteListFamily::of(*e).parseStockList(rows.data(), int(rows.size()), 0));
            list->responseList(0);
        }
        // Written after the parse to give each case the same header, hence the expected request
        // from position 20.
        EngineInternals::quoteLists(*e).list = {0, 509, 1, 0, 20, 20, 45};
        // Puts the last update a minute back, so the interval has passed and a missing request is
        // due to the closed market.
        owner->savDistance = Util::getSecondsValInCurTime() - 60;
        takeSent();
        EngineInternals::network(*e).isbusy = false;
        list->responseUpdate(tick);
        const std::vector<ListAsk> asks = takeListAsks();
        EXPECT_EQ(asks.size(), c.refreshed ? 1u : 0u)
            << c.hour << " h, " << c.rowsAnswered << " rows answered";
        // EXPECT_EQ does not end the test, so the emptiness check keeps a failed count from
        // reading asks[0] of an empty list.
        if (c.refreshed && !asks.empty()) {
            EXPECT_EQ(asks[0], (ListAsk{0, 509, 1, 0, 20, 20}));
        }
    }
}

// The important indexes refresh with their figures, in one group.
TEST_F(StockListViewTest, ImportantIndexRefreshIsOneGroup)
{
    list->setViewType(1007);
    answer(17, 3, 3);
    takeSent();
    list->refresh(17, 0, 0, 0, 20);
    // The queue holds one block, yet takeSent finds at least two packets in it: the figures first,
    // then the list. The types must be counted before takeSent, which empties the queue.
    EXPECT_EQ(queuedTypes().size(), 1u);
    const auto sent = takeSent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, kImportantIndexType);
    EXPECT_EQ(sent[1].first, kListType);
}
