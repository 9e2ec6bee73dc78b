/*
 * Drives a UITableView in a window through offsets, touches, edits and drawing, and checks both
 * what the table shows and what it reports back. One source object acts as data source and
 * delegate and, in most tests, keeps its rows as plain strings, so cells can be compared with the
 * model after each step. The fixture places the table at y 20, so touch points and pixel positions
 * carry an added 20 while rects asked of the table do not. A test hooks its source up and lays the
 * table out before it looks cells up. The later tests read recorded text operations or the pixels
 * of the host's surface.
 */
#include "UIKit/UITableView.h"

#include "Graphics/RecordingContext.h"
#include "Host/HeadlessHost.h"
#include "ScrollTouchTest.h"
#include "UIKit/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Rows named "row <n>" in one section; notes what the table asks and tells.
class RowSource : public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit RowSource(int count)
    {
        for (int i = 0; i < count; ++i)
            rows.push_back("row " + std::to_string(i));
    }
    // The model itself: the delete and move callbacks change it, and numberOfRowsInSection answers
    // with its current size.
    std::vector<std::string> rows;
    std::vector<std::string> calls;
    // Counts only cells built new. A dequeued cell adds nothing, so the number stays near the rows
    // in sight as long as reuse works.
    int cellsMade = 0;
    bool movable = false;

    int numberOfRowsInSection(UITableView&, int) override { return int(rows.size()); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (cell == nullptr) {
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Row");
            ++cellsMade;
        }
        // Set for new and reused cells alike, since a reused one still carries the text of its
        // former row.
        cell->textLabel()->setText(rows[size_t(path.row)]);
        return cell;
    }
    bool canMoveRowAtIndexPath(UITableView&, NSIndexPath) override { return movable; }
    // The row leaves the model before the table is told, so numberOfRowsInSection already gives
    // the lower count when deleteRowsAtIndexPaths runs.
    void commitEditingStyle(
        UITableView& table, UITableViewCellEditingStyle, NSIndexPath path) override
    {
        calls.push_back("delete " + std::to_string(path.row));
        rows.erase(rows.begin() + path.row);
        table.deleteRowsAtIndexPaths({path}, UITableViewRowAnimation::Fade);
    }
    // The target index counts rows after the removal. Moving 0 to 2 in a, b, c first leaves b, c
    // and then inserts at 2, giving b, c, a. The text is copied out beforehand because erase
    // shifts the elements.
    void moveRowAtIndexPath(UITableView&, NSIndexPath from, NSIndexPath to) override
    {
        calls.push_back("move " + std::to_string(from.row) + " to " + std::to_string(to.row));
        const std::string moved = rows[size_t(from.row)];
        rows.erase(rows.begin() + from.row);
        rows.insert(rows.begin() + to.row, moved);
    }
    void didSelectRowAtIndexPath(UITableView&, NSIndexPath path) override
    {
        calls.push_back("select " + std::to_string(path.row));
    }
};

class UITableViewTest : public ScrollTouchTest {
protected:
    void SetUp() override
    {
        ScrollTouchTest::SetUp();
        window->addSubview(table);
    }
    // Passes the plain address of the source for both roles, so the source has to live as long as
    // the table is being used with it. The layout call makes the cells at once, without waiting
    // for a frame.
    void show(RowSource& source)
    {
        table->setDataSource(&source);
        table->setDelegate(&source);
        table->layoutIfNeeded();
    }
    // A missing cell reads as "-", so a lookup that finds none fails a comparison instead of
    // crashing the test.
    std::string textOf(UITableViewCell* cell) const
    {
        return cell != nullptr ? cell->textLabel()->text() : "-";
    }

    std::shared_ptr<UITableView> table = std::make_shared<UITableView>(Rect{0, 20, 320, 460});
};

TEST_F(UITableViewTest, OnlyTheRowsInSightHaveCellsWhateverTheRowCount)
{
    for (const int count : {100, 10000}) {
        RowSource source(count);
        show(source);
        // 460 points of 44-point rows: eleven rows, the last in part.
        EXPECT_EQ(table->visibleCells().size(), 11u);
        // Steps of 37 are out of line with the 44-point rows, so the offsets cut rows at changing
        // places. At offset 37 the view reaches to 497 and touches twelve rows, 0 to 11, which is
        // why the limits below are above eleven.
        for (double y = 0; y < 4000; y += 37) {
            table->setContentOffset({0, y});
            table->layoutIfNeeded();
        }
        EXPECT_LE(source.cellsMade, 13) << count;
        EXPECT_LE(table->subviews().size(), 13u) << count;
        const auto paths = table->indexPathsForVisibleRows();
        EXPECT_EQ(paths.front().row, int(3996 / 44));  // the last offset set: 37 x 108
        EXPECT_EQ(textOf(table->cellForRowAtIndexPath(paths.front())),
            source.rows[size_t(paths.front().row)]);
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
        // The same table serves the next count, and the check for eleven cells holds at offset 0.
        // At 3996 twelve rows would be in sight.
        table->setContentOffset({0, 0});
    }
}

TEST_F(UITableViewTest, ATapOnACellSelectsItAndADragScrollsInstead)
{
    RowSource source(100);
    show(source);
    // Window y 118 is 10 points into row 2: 20 for the table's top plus two rows of 44.
    down({100, 20 + 44 * 2 + 10});
    up({100, 20 + 44 * 2 + 10});
    EXPECT_EQ(source.calls, (std::vector<std::string>{"select 2"}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 2}));

    // Without the delay the cell is highlighted as soon as the finger is down, so the check below
    // needs no time to pass. Window y 300 is 280 in the table, which falls in row 6.
    table->setDelaysContentTouches(false);
    down({100, 300});
    EXPECT_TRUE(
        table->cellForRowAtIndexPath(*table->indexPathForRowAtPoint({100, 280}))->isHighlighted());
    moveFrames({100, 300}, {100, 280}, 4);
    // The finger rests before it lifts, and the offset must then equal the 20 points dragged, with
    // nothing added after the release.
    loop().advance(0.3);
    up({100, 280});
    EXPECT_EQ(table->contentOffset().y, 20);
    EXPECT_EQ(source.calls.size(), 1u);  // no second selection
    for (const auto& cell : table->visibleCells()) {
        EXPECT_FALSE(cell->isHighlighted());
    }
}

TEST_F(UITableViewTest, ScrollingToARowPutsItWhereAsked)
{
    RowSource source(1000);
    show(source);
    // Row 500 covers 22000 to 22044. Top gives 22000, Bottom 22044 - 460 = 21584, and Middle sets
    // the row's centre, 22022, at half the height: 22022 - 230 = 21792.
    const struct {
        UITableViewScrollPosition position;
        double offset;
    } cases[] = {
        {UITableViewScrollPosition::Top, 500 * 44},
        {UITableViewScrollPosition::Bottom, 501 * 44 - 460},
        {UITableViewScrollPosition::Middle, 500 * 44 + 22 - 230},
        {UITableViewScrollPosition::None, 501 * 44 - 460},  // from 0: the least move
    };
    for (const auto& c : cases) {
        // Each case starts from the top, because the result for None depends on where the table
        // stood.
        table->setContentOffset({0, 0});
        table->scrollToRowAtIndexPath({0, 500}, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.offset);
        EXPECT_NE(table->cellForRowAtIndexPath({0, 500}), nullptr);
    }
}

// Rows of their own heights: 20, 40, 60, ... in a plain table with a 30-point header view.
class SteppedSource : public RowSource {
public:
    SteppedSource()
        : RowSource(10)
    {
    }
    double heightForRowAtIndexPath(UITableView&, NSIndexPath path) override
    {
        return 20.0 * (path.row + 1);
    }
};

TEST_F(UITableViewTest, RowsOfTheirOwnHeightsFindTheirPlaces)
{
    SteppedSource source;
    table->setTableHeaderView(std::make_shared<UIView>(Rect{0, 0, 320, 30}));
    show(source);
    // A row's top is the header's 30 plus the heights above it. For row 3 that is 30 + 20 + 40 +
    // 60 = 150.
    const struct {
        int row;
        double top;
    } cases[] = {{0, 30}, {1, 50}, {3, 150}, {9, 930}};
    for (const auto& c : cases) {
        EXPECT_EQ(table->rectForRowAtIndexPath({0, c.row}).y, c.top) << c.row;
        EXPECT_EQ(table->indexPathForRowAtPoint({10, c.top + 1})->row, c.row);
    }
    EXPECT_FALSE(table->indexPathForRowAtPoint({10, 10}).has_value());  // the header view
    // The ten heights are 20 times 1 to 10, and those numbers add up to 55.
    EXPECT_EQ(table->contentSize().height, 30 + 20 * 55);
}

TEST_F(UITableViewTest, EditModeDeletesAndReordersThroughTheDataSource)
{
    RowSource source(20);
    source.movable = true;
    show(source);
    table->setEditing(true);
    window->displayIfNeeded();  // a frame lays the cells' edit controls out
    // The delete control, then the delete button of row 1.
    down({10, 20 + 44 + 22});
    up({10, 20 + 44 + 22});
    UITableViewCell* cell = table->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell->showsDeleteConfirmation());
    window->displayIfNeeded();
    // Relies on the delete button being the cell's last subview. A view added after it would be
    // pressed instead.
    const Rect button = cell->subviews().back()->frame();
    // The button's frame is in the cell's coordinates, so the top of row 1 in the window, 20 + 44,
    // is added to its y.
    const Point press{button.x + button.width / 2, 20 + 44 + button.y + button.height / 2};
    down(press);
    up(press);
    EXPECT_EQ(source.calls, (std::vector<std::string>{"delete 1"}));
    EXPECT_EQ(textOf(table->cellForRowAtIndexPath({0, 1})), "row 2");

    // The grip of row 0 dragged down over two rows: the table does not scroll meanwhile.
    drag({300, 20 + 22}, {300, 20 + 22 + 90}, 6, 0.1);
    // The finger goes from table y 22 to 112, which lies in row 2 (88 to 132).
    EXPECT_EQ(source.calls.back(), "move 0 to 2");
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(textOf(table->cellForRowAtIndexPath({0, 2})), "row 0");
    EXPECT_EQ(source.rows.size(), 19u);
}

// Rows under a titled section of a plain table.
class TitledRowSource : public RowSource {
public:
    TitledRowSource()
        : RowSource(3)
    {
    }
    std::string titleForHeaderInSection(UITableView&, int) override { return "最新浏览"; }
};

// Where each text the view and its subviews draw lands, in window coordinates.
void collectDrawnTexts(UIView& view, std::map<std::string, Rect>& frames)
{
    // Each view gets a recording of its own, because the recorded rects are in that view's
    // coordinates and must be converted by the same view.
    RecordingContext recording;
    {
        GraphicsContext::Scope scope(recording);
        view.drawRect(view.bounds());
    }
    for (const auto& op : recording.operations(RecordingContext::Kind::Text)) {
        // Keyed by the text, so if two views draw the same string the one visited last wins.
        frames[op.text] = view.convertRect(op.rect, nullptr);
    }
    for (const auto& sub : view.subviews()) {
        collectDrawnTexts(*sub, frames);
    }
}

TEST_F(UITableViewTest, APlainSectionTitleStartsWhereTheCellsTextsStart)
{
    TitledRowSource source;
    show(source);
    HeadlessHost host(::testing::TempDir());
    ASSERT_TRUE(host.saveScreenshot("plain_table_title"));
    std::map<std::string, Rect> texts;
    collectDrawnTexts(*table, texts);
    // These checks come before the lookups because operator[] would add an empty rect for a text
    // that was not drawn, and two such rects would compare equal in x.
    ASSERT_TRUE(texts.contains("最新浏览"));
    ASSERT_TRUE(texts.contains("row 0"));
    EXPECT_EQ(texts["最新浏览"].x, texts["row 0"].x);
    EXPECT_EQ(texts["最新浏览"].x, UITableViewCell::kContentMargin);
    EXPECT_LT(texts["最新浏览"].maxY(), texts["row 0"].y);
    // The title's bar still spans the table.
    EXPECT_EQ(host.surface().pixel(2, 20 + 11), host.surface().pixel(300, 20 + 11));
    // The second point, y 72, is 30 points below the 22-point bar and so inside the first row: the
    // bar's colour differs from the cell's.
    EXPECT_NE(host.surface().pixel(2, 20 + 11), host.surface().pixel(2, 20 + 22 + 30));
    // The white glyphs stand clear of the bar's top edge, where a bar under a navigation bar is
    // cut off, and end inside the bar.
    auto whiteRows = [&](double top, double bottom) {
        // Counts pixels, not rows: each one from the content margin up to x 100, and from top up
        // to but not including bottom, whose three colour channels all exceed 200.
        int found = 0;
        for (double y = top; y < bottom; ++y) {
            for (double x = UITableViewCell::kContentMargin; x < 100; ++x) {
                const Surface::Pixel p = host.surface().pixel(int(x), int(y));
                found += p.red > 200 && p.green > 200 && p.blue > 200 ? 1 : 0;
            }
        }
        return found;
    };
    EXPECT_EQ(whiteRows(20, 20 + 2), 0);
    EXPECT_GT(whiteRows(20 + 2, 20 + 22), 0);
    EXPECT_EQ(whiteRows(20 + 21, 20 + 22), 0);
}

// Two titled sections of a grouped table, drawn with a disclosure row, a checked row and a
// value row.
class SettingsSource : public UITableViewDataSource, public UITableViewDelegate {
public:
    int numberOfSectionsInTableView(UITableView&) override { return 2; }
    int numberOfRowsInSection(UITableView&, int section) override { return section == 0 ? 2 : 1; }
    std::string titleForHeaderInSection(UITableView&, int section) override
    {
        return section == 0 ? "帐户管理" : "行情设置";
    }
    std::string titleForFooterInSection(UITableView&, int section) override
    {
        return section == 1 ? "版本 1.0" : "";
    }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, NSIndexPath path) override
    {
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Value1, "");
        cell->textLabel()->setText(
            path.section == 0 ? (path.row == 0 ? "登录" : "注册") : "刷新频率");
        cell->detailTextLabel()->setText(path.section == 1 ? "5秒" : "");
        // Only the second row of the first section gets the checkmark, as the second section has a
        // single row.
        cell->setAccessoryType(path.row == 1 ? UITableViewCellAccessoryType::Checkmark
                                             : UITableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
};

TEST_F(UITableViewTest, AGroupedTableDrawsBoxesTitlesAndAccessories)
{
    HeadlessHost host(::testing::TempDir());
    auto grouped = std::make_shared<UITableView>(Rect{0, 20, 320, 460}, UITableViewStyle::Grouped);
    // The fixture's table fills the same rect, so it leaves the window before the grouped one is
    // drawn there.
    table->removeFromSuperview();
    window->addSubview(grouped);
    SettingsSource source;
    grouped->setDataSource(&source);
    grouped->setDelegate(&source);
    ASSERT_TRUE(host.saveScreenshot("grouped_table"));
    const Rect first = grouped->rectForRowAtIndexPath({0, 0});
    EXPECT_EQ(first, (Rect{10, 36, 300, 44}));
    // 36 for the first title, 88 for two rows, 10 between the sections and 36 for the second title
    // make 170.
    EXPECT_EQ(grouped->rectForRowAtIndexPath({1, 0}).y, 36 + 88 + 10 + 36);
    const Surface& screen = host.surface();
    // Inside the first box: white; beside it: the table's background.
    EXPECT_EQ(screen.pixel(100, 20 + 36 + 30), (Surface::Pixel{255, 255, 255, 255}));
    EXPECT_NE(screen.pixel(5, 20 + 36 + 30), (Surface::Pixel{255, 255, 255, 255}));
}

}  // namespace
