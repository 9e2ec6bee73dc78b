/*
 * Checks the grid's layout, headers, local sorting and cell contents against worked numbers. Most
 * tests feed a page through answer(), whose second and third arguments are the sort id and
 * direction and whose last three are position, rows and total. settle() then lets the queued
 * reload and layout run before cells or buttons are looked at. The fixture records the requests
 * the grid sends, so a header tap can be checked without a server.
 */
#include "Market/CustomClasses/ScrollTableListViewBase.h"

#include "Foundation/WallClock.h"
#include "Market/CustomClasses/GridTest.h"
#include "Market/CustomClasses/GridValueCell.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/hasDetailLabelCell.h"
#include "Market/DataProvider/StockList.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST_F(GridTest, ContentCoversTheRowsOrTheVisibleHeightPlusARow)
{
    // 400 points of rows (the header takes 35).
    grid->setRtList({0, 0, 320, 435});
    struct Case {
        int rows;
        double height;
    };
    // The strip shows 400 points, exactly ten rows of 40. Ten rows or more give their own height,
    // such as 11 * 40 = 440. Fewer are padded so that the list still scrolls: 400 + 40 + 2 = 442,
    // the same for nine rows as for none.
    for (const Case& c :
        {Case{25, 1000}, Case{5, 442}, Case{0, 442}, Case{9, 442}, Case{10, 400}, Case{11, 440}}) {
        grid->answer(0, 1, 0, 0, c.rows, c.rows);
        EXPECT_EQ(grid->outerScroller().contentSize().height, c.height) << c.rows << " rows";
    }
    // 425 points: rounded up to 440, one more row and 2.
    grid->setRtList({0, 0, 320, 460});
    grid->answer(0, 1, 0, 0, 5, 5);
    EXPECT_EQ(grid->outerScroller().contentSize().height, 482);
}

TEST_F(GridTest, ColumnWidthsFollowTheListAndTheScreen)
{
    struct Case {
        int listId;
        int columns, firstWidth, valueWidth;
    };
    // Characters of the 15-point font are 15 wide; the screen is 320 wide.
    const Case cases[] = {
        {102, 2, 90, (320 - 90 - 1) / 2},
        {211, 4, 45, (320 - 45 - 1) / 4},
        {0, 3, 90, (320 - 90 - 1) / 3},
    };
    for (const Case& c : cases) {
        grid->setListId(c.listId);
        grid->setcolcount();
        EXPECT_EQ(grid->getonecolWidth(false), c.firstWidth) << c.listId;
        EXPECT_EQ(grid->getcolWidth(-1), c.valueWidth) << c.listId;
    }
    grid->answer(0, 1, 0, 0, 1, 1);
    EXPECT_EQ(grid->getonecolWidth(true), 0);
    // A column number beyond the page's columns gets a fixed width of 60 instead of failing.
    EXPECT_EQ(grid->getcolWidth(99), 60);
}

TEST_F(GridTest, FirstColumnTitleByList)
{
    struct Case {
        int listId;
        const char* title;
    };
    // The title of list 11 is written with a full-width letter and that of list 0 with a plain
    // one. They are compared byte by byte, so retyping them can break the test. Lists 4 and -1
    // show the fallback title.
    for (const Case& c : {Case{0, "沪深A股"}, Case{11, "上证Ａ股"}, Case{102, "全球指数"},
             Case{107, "我的自选"}, Case{4, "股票名称"}, Case{-1, "股票名称"}}) {
        grid->setListId(c.listId);
        EXPECT_EQ(grid->getTitleName(), c.title) << c.listId;
    }
}

TEST_F(GridTest, HeaderTapsAskForTheOrderTheColumnGives)
{
    // The page starts at row 40 and not at 0, so the requests below also show that a new order
    // keeps the position.
    grid->answer(0, 1, 0, 40, 20, 100);
    settle();
    ASSERT_EQ(grid->headerButtons().size(), 3u);
    EXPECT_EQ(grid->headerButtons()[0]->currentTitle(), "列1▼");
    EXPECT_EQ(grid->headerButtons()[1]->currentTitle(), "列2");
    // Columns are 76 wide from x = 90; the header row is 35 high below the status bar.
    const auto column = [](int i) { return Point{90 + (i - 1) * 76 + 40.0, kTop + 17}; };

    // The taps land at x = 130, 206 and 282, one in each column. Column 1 is already sorted in
    // direction 0, so its tap asks for 1; column 2 starts at 0. The third tap sends nothing, which
    // is why two requests are expected.
    host.tap(column(1));
    host.tap(column(2));
    host.tap(column(3));
    const std::vector<ListRequest> expected{{0, 1, 1, 40, 20}, {0, 2, 0, 40, 20}};
    EXPECT_EQ(grid->requests, expected);

    // The mark and the next direction follow the answer received. With direction 1 in force,
    // another tap on the column asks for 0 again.
    grid->answer(0, 1, 1, 40, 20, 100);
    settle();
    EXPECT_EQ(grid->headerButtons()[0]->currentTitle(), "列1▲");
    host.tap(column(1));
    EXPECT_EQ(grid->requests.back(), (ListRequest{0, 1, 0, 40, 20}));
}

TEST_F(GridTest, HeaderMarksOnlyTheMatchingColumns)
{
    struct Case {
        int typeId, direction;
        std::vector<SortMark> marks;
    };
    const SortMark none = SortMark::None;
    // The marks cover the first column and the three value columns, four in all. Sort id 7 matches
    // none of them, and direction -1 leaves even the matching column unmarked.
    const Case cases[] = {
        {2, 1, {none, none, SortMark::Direction1, none}},
        // Field 0 is marked too, but has no button: its header shows the title alone.
        {0, 0, {SortMark::Direction0, none, none, none}},
        {7, 0, {none, none, none, none}},
        {1, -1, {none, none, none, none}},
    };
    for (const Case& c : cases) {
        grid->answer(0, c.typeId, c.direction, 0, 1, 1);
        std::vector<SortMark> marks;
        for (const auto& field : grid->fields()) {
            marks.push_back(field->m_direct);
        }
        EXPECT_EQ(marks, c.marks) << c.typeId << "/" << c.direction;
    }
    EXPECT_EQ(grid->firstColumnTitle().text(), "名称");
}

// Three rows whose keys order them differently by each sort id.
std::vector<std::shared_ptr<StockList>> sortRows()
{
    std::vector<std::shared_ptr<StockList>> rows;
    const char* codes[] = {"SZ399001", "SH000001", "SH600000"};
    for (int i = 0; i < 3; ++i) {
        auto row = std::make_shared<StockList>();
        row->code = codes[i];
        // One closing price for all rows makes the ratio depend on the new price alone: (1050 -
        // 1000) / 1000 = 0.05.
        row->lastcloseprice = 1000;
        row->newprice = 1000 + (i == 1 ? 50 : i == 2 ? -20 : 10);  // ratios 0.01, 0.05, -0.02
        row->vol = (i + 1) * 100;                                  // 100, 200, 300
        row->amount = 300 - i * 100;                               // 300, 200, 100
        row->ddx = int16_t(i == 2 ? -5 : i);                       // 0, 1, -5
        row->ddxRedNum = int16_t(7);                               // all equal
        rows.push_back(row);
    }
    return rows;
}

TEST_F(GridTest, LocalSortOrdersByTheKeyOfTheSortId)
{
    struct Case {
        int typeId, direction;
        std::vector<std::string> codes;
    };
    // Apart from the code column, direction 0 puts the largest key first. Any other direction
    // reverses that, as the case with 5 shows, not only 1.
    const Case cases[] = {
        {1, 0, {"SH000001", "SZ399001", "SH600000"}},
        {1, 1, {"SH600000", "SZ399001", "SH000001"}},
        {2, 0, {"SH600000", "SH000001", "SZ399001"}},
        {3, 0, {"SZ399001", "SH000001", "SH600000"}},
        {3, 5, {"SH600000", "SH000001", "SZ399001"}},
        {10, 0, {"SH000001", "SZ399001", "SH600000"}},
        // The code column orders up in direction 0, down in the other.
        {9, 0, {"SH000001", "SH600000", "SZ399001"}},
        {9, 1, {"SZ399001", "SH600000", "SH000001"}},
        // Equal keys keep the order the rows came in.
        {16, 0, {"SZ399001", "SH000001", "SH600000"}},
        {16, 1, {"SZ399001", "SH000001", "SH600000"}},
    };
    const auto rows = sortRows();
    for (const Case& c : cases) {
        // An answer without rows is enough here: it only sets the sort id and direction that
        // sortArrayInLocal goes by.
        grid->answer(0, c.typeId, c.direction, 0, 0, 0);
        const auto sorted = grid->sortArrayInLocal(rows);
        ASSERT_TRUE(sorted.has_value()) << c.typeId;
        std::vector<std::string> codes;
        for (const auto& row : *sorted) {
            codes.push_back(row->code);
        }
        EXPECT_EQ(codes, c.codes) << c.typeId << "/" << c.direction;
    }
    // Sorting returns a new array, and the caller's rows stay in the order they came in.
    EXPECT_EQ(rows[0]->code, "SZ399001");
    // Sort ids without a local key give no result at all, which a caller can tell apart from an
    // empty list.
    for (const int typeId : {0, -1, 17, 25}) {
        grid->answer(0, typeId, 0, 0, 0, 0);
        EXPECT_FALSE(grid->sortArrayInLocal(rows).has_value()) << typeId;
    }
}

TEST_F(GridTest, LocalSortKeepsVolumesBeyondSinglePrecisionTogether)
{
    auto rows = sortRows();
    // 16777216 and 16777217 become the same number in single precision, so the two rows count as
    // equal and keep their order. An exact comparison in direction 0 would put the larger volume,
    // SH000001, first.
    rows[0]->vol = 1 << 24;
    rows[1]->vol = (1 << 24) + 1;
    rows[2]->vol = 0;
    grid->answer(0, 2, 0, 0, 0, 0);
    const auto sorted = grid->sortArrayInLocal(rows);
    ASSERT_TRUE(sorted.has_value());
    EXPECT_EQ((*sorted)[0]->code, "SZ399001");
    EXPECT_EQ((*sorted)[1]->code, "SH000001");
}

TEST_F(GridTest, RowsWithoutCellsOrWithShortCodesShowWhatTheyHave)
{
    // The three rows cover a row without cells, a code that is only its two-letter prefix, and a
    // complete row. The second line of a cell shows the code from its third character on, so "S"
    // and "SH" leave it blank.
    auto empty = std::make_shared<ITEM_ROW>(0);
    empty->code = "S";
    auto plain = std::make_shared<ITEM_ROW>(2);
    plain->code = "SH";
    plain->m_items[0]->m_title = "甲";
    auto full = std::make_shared<ITEM_ROW>(4);
    full->code = "SZ000002";
    full->m_items[0]->m_title = "万科";
    grid->answer(0, 1, 0, 0, 0, 3);
    grid->setRows({empty, plain, full});
    settle();
    std::map<int, std::pair<std::string, std::string>> shown;
    for (const auto& cell : grid->firstColumnTable().visibleCells()) {
        const auto path = grid->firstColumnTable().indexPathForCell(cell.get());
        // A cell of another type would make this cast throw and fail the test, rather than compare
        // wrong labels.
        const auto& detail = dynamic_cast<const hasDetailLabelCell&>(*cell);
        shown[path->row] = {detail.subjectLabel().text(), detail.detailLabel().text()};
    }
    EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"", ""}));
    EXPECT_EQ(shown[1], (std::pair<std::string, std::string>{"甲", ""}));
    EXPECT_EQ(shown[2], (std::pair<std::string, std::string>{"万科", "000002"}));
}

TEST_F(GridTest, AThousandRowsCostTheVisibleRows)
{
    grid->valueColumns = 12;
    grid->answer(0, 1, 0, 0, 1000, 1000);
    settle();
    // The strip of 425 points holds 10.6 rows of 40, so twelve cells leave room for a row cut off
    // at either edge. The bound does not grow with the thousand rows.
    EXPECT_LE(grid->firstColumnTable().visibleCells().size(), 12u);
    EXPECT_LE(grid->valueTable().visibleCells().size(), 12u);
    // Scrolled to row 500: the cells there show rows 500 on.
    grid->outerScroller().setContentOffset({0, 500 * 40});
    settle();
    // The offset of 20000 is a whole number of rows, so the first visible row is exactly 500 and
    // none above it peeks in. The text of each cell must fit its row as well, since a reused cell
    // could still show an old one.
    std::vector<int> rows;
    for (const auto& cell : grid->firstColumnTable().visibleCells()) {
        rows.push_back(grid->firstColumnTable().indexPathForCell(cell.get())->row);
        EXPECT_EQ(dynamic_cast<const hasDetailLabelCell&>(*cell).subjectLabel().text(),
            "股票" + std::to_string(rows.back()));
    }
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(*std::min_element(rows.begin(), rows.end()), 500);
    EXPECT_LE(rows.size(), 12u);
    // On screen: the row under the top of the rows is row 500.
    EXPECT_EQ(
        grid->firstColumnTable().convertPoint({10, 500 * 40 + 5}, window.get()).y, kTop + 35 + 5);
}

TEST_F(GridTest, NameOnlyRowsAre34HighInPagesOf30)
{
    // Without the second line, rows shrink from 40 to 34 and a page grows from 20 to 30. Row 3
    // then starts at 102, and both tables must use the same height or their rows would drift
    // apart.
    grid->setEnableDetailInfo(false);
    grid->answer(0, 1, 0, 0, 40, 100);
    settle();
    EXPECT_EQ(grid->getCanShowRowCount(), 30);
    EXPECT_EQ(grid->firstColumnTable().rectForRowAtIndexPath({0, 3}), (Rect{0, 3 * 34, 90, 34}));
    EXPECT_EQ(grid->valueTable().rectForRowAtIndexPath({0, 3}).height, 34);
    EXPECT_EQ(grid->outerScroller().contentSize().height, 40 * 34);
    const auto& cell =
        dynamic_cast<const hasDetailLabelCell&>(*grid->firstColumnTable().visibleCells().front());
    EXPECT_EQ(cell.detailLabel().text(), "");
    EXPECT_EQ(cell.subjectLabel().frame().height, 34);
}

TEST_F(GridTest, HeaderAndValuesScrollSidewaysTogether)
{
    grid->valueColumns = 12;
    grid->answer(0, 1, 0, 0, 20, 20);
    settle();
    // Twelve columns of 76 in a strip of 230.
    EXPECT_EQ(grid->valueScroller().contentSize().width, 12 * 76);
    EXPECT_EQ(grid->headerStrip().contentSize().width, 12 * 76);
    // The finger moves 160 to the left and 5 down. The slight slope must not move the rows
    // vertically, hence the check for 0 below.
    drag({280, 200}, {120, 205}, 8);
    const double moved = grid->valueScroller().contentOffset().x;
    EXPECT_GT(moved, 100);
    EXPECT_EQ(grid->headerStrip().contentOffset().x, moved);
    EXPECT_EQ(grid->outerScroller().contentOffset().y, 0);
    // The link works in both directions: moving the header also moves the values, and the two must
    // settle on one offset without chasing each other.
    grid->headerStrip().setContentOffset({30, 0});
    EXPECT_EQ(grid->valueScroller().contentOffset().x, 30);
}

TEST_F(GridTest, QueuedReloadNeverReachesADestroyedGrid)
{
    // There is no settle() here on purpose: the reload is still queued when the grid is destroyed,
    // and advancing the run loop then reaches its moment. The test passes by getting to the end.
    grid->answer(0, 1, 0, 0, 20, 20);
    grid->removeFromSuperview();
    grid.reset();
    RunLoop::main().advance(0.1);
    SUCCEED();
}

TEST_F(GridTest, ScreenshotOfAGrid)
{
    grid->valueColumns = 12;
    grid->answer(0, 1, 0, 0, 30, 100);
    settle();
    // Saves a picture for a person to look at; the test itself compares nothing.
    saveScreenshotForReview("grid-rows");
    SUCCEED();
}

}  // namespace
