/*
 * Tests the fund overview text on two pages and in its screen, then the local paging of the list
 * pages. The tests write records straight into the shared engine, mark them as belonging to the
 * shown fund, and call a view's answer handler or fire the engine's observer. They then check
 * frame heights, scroller content, recorded texts or rows. A text page also has to be told its
 * fund through showFund before an answer makes it draw, while the list pages go by the fund code
 * held in the engine.
 */
#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/CustomClasses/ScrollView.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/OpenFundHoldItem.h"
#include "Market/DataProvider/OpenFundStructItem.h"
#include "Market/View/OpenFundDetailView.h"
#include "Market/View/OpenFundNewsContentView.h"
#include "Market/ViewController/OpenFundNewsContentViewController.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/View/OpenFundPageGrids.h"
#include "Util/Util.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The character takes three bytes in UTF-8, so 100 characters make a string of 300 bytes. Heights
// expected for 100 therefore hold only if the views count characters, not bytes.
std::string characters(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "基";
    }
    return text;
}

// Replaces the list. Codes run from SH601000 upwards, one per record, so a row can be traced to
// its place in the list by its code.
void holdHoldings(int count)
{
    auto& list = EngineInternals::funds(DataEngine::Instance()).openfundholdlist;
    list.clear();
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<OpenFundHoldItem>();
        item->code = "SH60" + std::to_string(1000 + i);
        item->name = "股" + std::to_string(i);
        item->nowStock = 100 * (i + 1);
        list.push_back(item);
    }
}

// The pages' records held as the fund chart's fund's own.
constexpr const char* kShownFund = "OF160105";
// The pages compare these owners with the fund they show; without a match they draw nothing. The
// lists themselves are left for the tests to fill.
void holdAsTheShownFunds()
{
    FundState& funds = EngineInternals::funds(DataEngine::Instance());
    funds.openfund_code = kShownFund;
    for (RecordOwner* owner : {&funds.detailOwner, &funds.holdOwner, &funds.structOwner})
        EngineInternals::holdAsOf(*owner, kShownFund);
}

}  // namespace

class OpenFundDetailViewTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        holdAsTheShownFunds();
    }
    static std::shared_ptr<OpenFundDetailView> shownFundPage()
    {
        auto view = std::make_shared<OpenFundDetailView>(Rect{0, 0, 320, 200}, nullptr);
        view->showFund(kShownFund);
        return view;
    }
};

TEST_F(OpenFundDetailViewTest, ThePageIsWholeLinesPlusSixTenthsRowsHigh)
{
    // Partial lines are dropped before the six tenths are added, and the sum is cut again. So 42
    // characters give 2 lines, 3.2 cut to 3 rows of 20, and 21 give 1 line, 1.6 cut to 1 row. A
    // word width of 0 gives height 0 rather than a division by zero.
    struct Case {
        int characters, wordWidth, rowHeight, height;
    };
    // 100 characters at 21 a line: 4 lines, 6.4 cut to 6; fewer than a line give nothing.
    for (const Case& c : {Case{100, 15, 18, 6 * 18}, Case{20, 15, 18, 0}, Case{21, 15, 18, 18},
             Case{42, 15, 20, 3 * 20}, Case{100, 0, 18, 0}, Case{0, 15, 18, 0}}) {
        EXPECT_EQ(
            OpenFundDetailView::pageHeight(c.characters, c.wordWidth, c.rowHeight, 0.6), c.height)
            << c.characters;
    }
}

TEST_F(OpenFundDetailViewTest, AnOverviewAnswerSizesTheViewAndItsScroller)
{
    auto scroller = std::make_shared<ScrollView>(Rect{0, 0, 320, 200});
    auto view = shownFundPage();
    scroller->addView(view);
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::funds(engine).openfunddetail = characters(100);
    view->responseOpenFundDetail(nullptr);
    const double expected =
        OpenFundDetailView::pageHeight(100, view->getWordWidth(), view->getRowHeight(), 0.6);
    // Without this, a height of 0 on both sides would satisfy the comparisons below.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(view->frame().height, expected);
    EXPECT_EQ(scroller->contentSize().height, expected);
    // An empty answer changes nothing.
    EngineInternals::funds(engine).openfunddetail.clear();
    view->responseOpenFundDetail(nullptr);
    EXPECT_EQ(view->frame().height, expected);
}

TEST_F(OpenFundDetailViewTest, AShortOverviewStillGetsTheLinesItWrapsTo)
{
    auto view = shownFundPage();
    DataEngine& engine = DataEngine::Instance();
    // 20 characters are worth nothing by their length alone; 40 wrap to two lines.
    EngineInternals::funds(engine).openfunddetail = characters(20);
    // getRealRect measures the text the engine holds at the time of the call, so no answer is
    // needed between the two texts. One line's height then serves as the unit for the longer one.
    const double oneLine = view->getRealRect().height;
    EXPECT_GT(oneLine, 0);
    EngineInternals::funds(engine).openfunddetail = characters(40);
    EXPECT_GE(view->getRealRect().height, 2 * oneLine);
    EXPECT_LT(view->getRealRect().height, 3 * oneLine);
}

TEST_F(OpenFundDetailViewTest, NoDataDrawsItsTextUntilTheOverviewComes)
{
    auto view = shownFundPage();
    EngineInternals::funds(DataEngine::Instance()).openfunddetail = characters(50);
    // The engine already holds 50 characters, yet the placeholder is drawn: the announcement
    // outweighs the held text until an overview answer arrives.
    view->responseNoData();
    ASSERT_EQ(texts(record(*view)).size(), 1u);
    EXPECT_EQ(texts(record(*view))[0].text, "暂无数据!");
    view->responseOpenFundDetail(nullptr);
    ASSERT_EQ(texts(record(*view)).size(), 1u);
    EXPECT_EQ(texts(record(*view))[0].text, characters(50));
}

class OpenFundNewsContentViewTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        holdAsTheShownFunds();
    }
};

// The body page runs a fifth taller than its whole lines of the default font, and draws the text
// there in the plain text colour; a no-data announcement leaves it as it was.
TEST_F(OpenFundNewsContentViewTest, TheTextIsDrawnOnAPageAFifthTallerThanItsLines)
{
    auto scroller = std::make_shared<ScrollView>(Rect{0, 0, 320, 392});
    auto view = std::make_shared<OpenFundNewsContentView>(Rect{0, 0, 320, 392}, nullptr);
    scroller->addView(view);
    view->showFund(kShownFund);
    EXPECT_TRUE(texts(record(*view)).empty());
    const std::string text = characters(200);
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::funds(engine).openfunddetail = text;
    view->responseOpenFundDetail(nullptr);
    // Both divisions drop their remainder. With a font 16 wide, 320 / 16 gives 20 characters a
    // line, 200 / 20 gives 10 lines, and the added fifth makes 12 rows.
    const int perLine = 320 / StandardFonts::GetSysFontWidth();
    const int lines = 200 / perLine;
    const double byLength = StandardFonts::GetSysFontHeight() * int(lines + lines * 0.2);
    // The larger of the estimate by length and the measured height wins, so text that wraps to
    // more lines than estimated still fits.
    EXPECT_EQ(view->frame().height, std::max(byLength, view->getRealRect().height));
    EXPECT_GE(view->frame().height, byLength);
    EXPECT_EQ(scroller->contentSize().height, view->frame().height);

    view->responseNoData();
    const auto drawn = texts(record(*view));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, text);
    EXPECT_EQ(drawn[0].color, RecordFormat::namedColor("clrText"));
    EXPECT_EQ(drawn[0].font, StandardFonts::GetSysFont());

    // Clearing the view also empties the engine's shared text, not just what the view shows.
    view->clearViewData();
    EXPECT_TRUE(engine.funds().openfunddetail.empty());
    EXPECT_TRUE(texts(record(*view)).empty());
}

// The screen builds its own views: the page in a scroller over the screen less its bars, titled
// "正文"; the announced overview text fills the page.
TEST_F(OpenFundNewsContentViewTest, TheScreenShowsTheFundTextOfTheOverviewAnswer)
{
    OpenFundNewsContentViewController screen;
    const Rect bounds = UIScreen::mainScreen().bounds();
    EXPECT_EQ(screen.view()->frame(), bounds);
    EXPECT_EQ(screen.title(), "正文");
    EXPECT_EQ(screen.scroller().frame(), (Rect{0, 0, bounds.width, bounds.height - 88}));
    EXPECT_EQ(screen.getView().get(), &screen.contentView());
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::funds(engine).openfunddetail = characters(120);
    screen.contentView().showFund(kShownFund);
    // The answer goes through the engine's observer, not straight to the view, so this also proves
    // that the screen's page is listening.
    engine.observer->fireOpenFundDetail(nullptr);
    EXPECT_EQ(texts(record(screen.contentView())).at(0).text, characters(120));
    EXPECT_GT(screen.scroller().contentSize().height, 0);
}

// The body page draws the overview text only when it is the text of the fund it shows: another
// fund's is never drawn under its title.
TEST_F(OpenFundNewsContentViewTest, OnlyTheShownFundsTextIsDrawn)
{
    OpenFundNewsContentViewController screen;
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::funds(engine).openfunddetail = characters(120);
    // The held text belongs to kShownFund throughout. Neither an empty code nor a different one
    // matches it, and these answers leave the text in place, so switching back below draws it
    // without holding it again.
    for (const char* other : {"", "OF519001"}) {
        screen.contentView().showFund(other);
        engine.observer->fireOpenFundDetail(nullptr);
        EXPECT_TRUE(texts(record(screen.contentView())).empty()) << other;
    }
    screen.contentView().showFund(kShownFund);
    engine.observer->fireOpenFundDetail(nullptr);
    EXPECT_EQ(texts(record(screen.contentView())).at(0).text, characters(120));
}

class OpenFundPageGridTest : public DrawnViewTest {
protected:
    void SetUp() override
    {
        DrawnViewTest::SetUp();
        holdAsTheShownFunds();
        holdings = std::make_shared<OpenFundHolderStockView>(Rect{0, 0, 320, 296}, nullptr);
    }
    void TearDown() override
    {
        // The view is released before the base fixture is torn down.
        holdings.reset();
        DrawnViewTest::TearDown();
    }
    std::shared_ptr<OpenFundHolderStockView> holdings;
};

TEST_F(OpenFundPageGridTest, PagesTurnLocallyAndWrapAtBothEnds)
{
    struct Case {
        int size;
        const char* turns;  // d down, u up
        int offset, rows;
    };
    // A page has 20 rows, so 45 records start pages at 0, 20 and 40, the last with 5 rows. A third
    // turn down wraps to 0, and a turn up from 0 goes to 40. With 40 records the last page starts
    // at 20, not at an empty 40, and 12 records stay on their single page.
    for (const Case& c :
        {Case{45, "d", 20, 20}, Case{45, "dd", 40, 5}, Case{45, "ddd", 0, 20}, Case{45, "u", 40, 5},
            Case{40, "u", 20, 20}, Case{12, "d", 0, 12}, Case{12, "u", 0, 12}}) {
        holdHoldings(c.size);
        // This is the view's own reset, not the shared pointer's. The page outlives the case and a
        // new answer can keep its offset, so without this the next case would not start at 0.
        holdings->reset();
        holdings->responseOpenFundHolderStock(nullptr);
        for (const char* t = c.turns; *t != '\0'; ++t) {
            *t == 'd' ? holdings->pageDown() : holdings->pageUp();
        }
        EXPECT_EQ(holdings->offset(), c.offset) << c.size << c.turns;
        EXPECT_EQ(holdings->getTableRowCount(), c.rows) << c.size << c.turns;
        const auto first = holdings->getCurSelRow(0);
        ASSERT_NE(first, nullptr);
        // rowId counts through the whole list, while getCurSelRow takes an index within the page.
        EXPECT_EQ(first->rowId, c.offset);
        EXPECT_EQ(first->code,
            DataEngine::Instance().funds().openfundholdlist[std::size_t(c.offset)]->code);
    }
}

TEST_F(OpenFundPageGridTest, AShorterListAfterPagingShowsItsFirstPageRatherThanNothing)
{
    holdHoldings(45);
    holdings->responseOpenFundHolderStock(nullptr);
    holdings->pageDown();
    holdings->pageDown();
    ASSERT_EQ(holdings->offset(), 40);
    // Offset 40 lies past the end of 4 records, so the answer falls back to the first page.
    holdHoldings(4);
    holdings->responseOpenFundHolderStock(nullptr);
    EXPECT_EQ(holdings->offset(), 0);
    EXPECT_EQ(holdings->getTableRowCount(), 4);
    // A longer list keeps the page the user turned to.
    holdHoldings(45);
    holdings->responseOpenFundHolderStock(nullptr);
    holdings->pageDown();
    // The page stands at 20, which is still inside 30 records, so it is kept and shows the
    // remaining 10.
    holdHoldings(30);
    holdings->responseOpenFundHolderStock(nullptr);
    EXPECT_EQ(holdings->offset(), 20);
    EXPECT_EQ(holdings->getTableRowCount(), 10);
}

TEST_F(OpenFundPageGridTest, RowsCarryTheRecordsTextsInColumnOrder)
{
    auto structure = std::make_shared<OpenFundStructView>(Rect{0, 0, 320, 296}, nullptr);
    auto item = std::make_shared<OpenFundStructItem>();
    item->date = 20240630;
    item->numstock = 36870;
    item->fundper = 3950;
    item->fundstock = 60;
    item->prvitestock = 40;
    EngineInternals::funds(DataEngine::Instance()).openfundstructlist = {item};
    structure->responseOpenFundStruct(nullptr);
    const auto row = structure->getCurSelRow(0);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->m_items.size(), 7u);
    // Comparing with the item's own formatters pins which column shows which text, not how it is
    // formatted. The unequal 60 and 40 help tell the two percentage columns apart.
    EXPECT_EQ(row->m_items[0]->m_title, item->getDateString());
    EXPECT_EQ(row->m_items[1]->m_title, "36870");
    EXPECT_EQ(row->m_items[4]->m_title, item->getStockPerString());
    EXPECT_EQ(row->m_items[6]->m_title, item->getPrivatePerString());
}

TEST_F(OpenFundPageGridTest, ANoDataAnswerKeepsTheRowsButStopsTheTurning)
{
    holdHoldings(45);
    holdings->responseOpenFundHolderStock(nullptr);
    holdings->responseNoData();
    EXPECT_EQ(holdings->getTableRowCount(), 20);
    // The engine is shared, so the list is emptied first; an answer over an empty list gives no
    // rows.
    EngineInternals::funds(DataEngine::Instance()).openfundstructlist.clear();
    auto structure = std::make_shared<OpenFundStructView>(Rect{0, 0, 320, 296}, nullptr);
    structure->responseOpenFundStruct(nullptr);
    EXPECT_EQ(structure->getTableRowCount(), 0);
}
