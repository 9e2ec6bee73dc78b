/*
 * Runs a small share list, built on the app's scrolling table, against the local quote server and
 * checks the drawn result. A request made through the grid goes to DataEngine; once the answer is
 * in, responseList() rebuilds header and rows from the engine's quote lists, and show() lays out
 * and renders the window. The tests then read names from the visible cells, tap and touch through
 * the headless host, and probe pixels of the picture.
 */
#include "Market/CustomClasses/ScrollTableListViewBase.h"

#include "Host/HeadlessHost.h"
#include "Market/CustomClasses/hasDetailLabelCell.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/StockList.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "e2e/EngineOverQuoteServer.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The same id is given to the "涨幅" title in buildListHeader(), which is how the header knows which
// column to mark as sorted.
constexpr int kSortByChange = 1;
// Volume, turnover and the groups after them.
constexpr uint16_t kMask = 509;

// The share list as a list view shows it: name over code, then price, change, change rate,
// volume, amount and turnover, each in the colour its record gives.
class ShareList : public ScrollTableListViewBase {
public:
    using ScrollTableListViewBase::firstColumnTable;
    using ScrollTableListViewBase::headerButtons;
    using ScrollTableListViewBase::ScrollTableListViewBase;

    // The order of the titles must match the order of the cells in FillRows(), which are assigned
    // by index alone: title 2, "涨幅", stands over cell 2, getZFString().
    void buildListHeader() override
    {
        struct Title {
            const char* text;
            int sortId;
        };
        // responseList() calls this for every answer, so without clearing, the seven columns would
        // become fourteen at the second one.
        m_Fields.clear();
        for (const Title& title : {Title{"名称", 9}, Title{"最新", 4}, Title{"涨幅", 1},
                 Title{"涨跌", -1}, Title{"成交量", 2}, Title{"金额", 3}, Title{"换手", -1}}) {
            addField(title.text, UIColor::white(), title.sortId);
        }
    }
    void FillRows() override
    {
        m_rows.clear();
        for (const auto& record : DataEngine::Instance().quoteLists().stocklistlist) {
            auto row = makeRow(record->code, record->name);
            const std::pair<std::string, UIColor> cells[] = {
                {record->name, record->getStockNameColor()},
                {record->getNewPriceString(), record->getNewPriceColor()},
                {record->getZFString(), record->getZFColor()},
                {record->getZDString(), record->getZDColor()},
                {record->getVolString(), record->getVolColor()},
                {record->getAmountString(), record->getAmountColor()},
                {record->getHSString(), record->getHSColor()},
            };
            // The loop is bounded by the row's items, not by the array, so a row must never have
            // more than the seven cells listed above.
            for (size_t i = 0; i < row->m_items.size(); ++i) {
                row->m_items[i]->m_title = cells[i].first;
                row->m_items[i]->m_cr = cells[i].second;
            }
            m_rows.push_back(row);
        }
    }
    // Remembers the sort column and direction for responseList(), which marks the header with them
    // when the answer comes. The casts narrow the arguments, so position and count have to fit 16
    // bits and the direction 8.
    void requestListData(int listId, int typeId, int direction, int pos, int num) override
    {
        ScrollTableListViewBase::requestListData(listId, typeId, direction, pos, num);
        m_typeid = typeId;
        m_direct = direction;
        DataEngine::Instance().requestStockList(uint16_t(listId), kMask, uint16_t(typeId),
            uint8_t(direction), uint16_t(pos), uint16_t(num));
    }
    // The order matters: the header is rebuilt before its sort state is set, since rebuilding
    // discards the old fields, and the rows are filled before the contents are reloaded from them.
    void responseList(int32_t) override
    {
        DataEngine& engine = DataEngine::Instance();
        m_row = engine.quoteLists().list.wRow;
        m_stockcount = engine.quoteLists().list.total;
        m_num = getCanShowRowCount();
        buildListHeader();
        setListHeaderState(m_typeid, m_direct);
        reloadTitle();
        FillRows();
        reloadContents();
    }
};

class QuoteGridOverQuoteServer : public EngineOverQuoteServer {
protected:
    void SetUp() override
    {
        EngineOverQuoteServer::SetUp();
        window->makeKeyAndVisible();
        grid = std::make_shared<ShareList>(Rect{0, 20, 320, 460}, nullptr);
        window->addSubview(grid);
    }
    void TearDown() override
    {
        // The views go first, in the reverse order of SetUp(), while the engine that the grid
        // reads from is still up.
        grid.reset();
        window.reset();
        EngineOverQuoteServer::TearDown();
    }
    // Takes a request from sending to picture. Work queued by the answer has to run before the
    // layout, and the layout before the drawing, or the frame would show the old rows.
    void show()
    {
        ASSERT_NO_FATAL_FAILURE(exchange());
        RunLoop::main().runPending();
        window->layoutIfNeeded();
        host.render();
    }
    std::vector<std::string> shownNames()
    {
        // Keyed by row, the map puts the names in screen order whatever order visibleCells()
        // returns them in.
        std::map<int, std::string> byRow;
        for (const auto& cell : grid->firstColumnTable().visibleCells()) {
            const int row = grid->firstColumnTable().indexPathForCell(cell.get())->row;
            // The cast to a reference throws if a cell is of another class, so a wrong cell type
            // fails the test instead of giving an empty name.
            byRow[row] = dynamic_cast<const hasDetailLabelCell&>(*cell).subjectLabel().text();
        }
        std::vector<std::string> names;
        for (const auto& [row, name] : byRow) {
            names.push_back(name);
        }
        return names;
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<ShareList> grid;
    HeadlessHost host;
};

TEST_F(QuoteGridOverQuoteServer, TheServersRowsShowInItsOrderAndAHeaderTapReversesIt)
{
    grid->requestListData(0, kSortByChange, 0, 0, grid->getCanShowRowCount());
    ASSERT_NO_FATAL_FAILURE(show());
    const std::vector<std::string> names = shownNames();
    // All the rows sent must be visible. Otherwise the reversed order would bring other shares
    // into view, and the comparison at the end could not hold.
    ASSERT_EQ(names.size(), DataEngine::Instance().quoteLists().stocklistlist.size());
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names.front(), DataEngine::Instance().quoteLists().stocklistlist.front()->name);
    saveScreenshotForReview("quote-grid-shares");

    // The change-rate column is the sort column; a tap asks for the other direction.
    ASSERT_GE(grid->headerButtons().size(), 2u);
    // Button 1 is the title at index 2: the name column belongs to the fixed first table and is
    // not among these buttons.
    EXPECT_EQ(grid->headerButtons()[1]->currentTitle(), "涨幅▼");
    const Rect button = grid->headerButtons()[1]->frame();
    // The button's frame is relative to its superview, while the host taps in window coordinates,
    // so its centre is converted first.
    const Point tap = grid->headerButtons()[1]->superview()->convertPoint(
        {button.x + button.width / 2, button.y + button.height / 2}, window.get());
    host.tap(tap);
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(grid->headerButtons()[1]->currentTitle(), "涨幅▲");
    const std::vector<std::string> reversed(names.rbegin(), names.rend());
    EXPECT_EQ(shownNames(), reversed);
}

TEST_F(QuoteGridOverQuoteServer, ATappedRowIsDrawnInTheHighlightAcrossBothTables)
{
    grid->requestListData(0, kSortByChange, 0, 0, grid->getCanShowRowCount());
    ASSERT_NO_FATAL_FAILURE(show());
    // Row 1 under the finger, after the outer scroller has handed the touch to the rows.
    const double y = 20 + 35 + 40 + 20;
    // The sum gives y = 115. The grid starts at 20, and the rest fits a header of 35, one full row
    // of 40 and half of the next, so the finger is in the middle of row 1, which spans 95 to 135.
    host.touchDown({250, y});
    RunLoop::main().advance(0.2);
    const Surface& picture = host.render();
    const Surface::Pixel blue{2, 114, 237, 255};
    // The probes sit at y = 123, still inside row 1, near both edges of the 320-point width: x = 4
    // falls in the name table and x = 315 in the scrolling one. Both must be blue for the
    // highlight to look like one row.
    EXPECT_TRUE(pixelNear(picture, 4, int(y) + 8, blue, 2));
    EXPECT_TRUE(pixelNear(picture, 315, int(y) + 8, blue, 2));
    saveScreenshotForReview("quote-grid-touched-row");
    host.touchUp({250, y});
    RunLoop::main().advance(0.02);
    // A new frame is rendered for this check, since the highlight has to be gone from the screen
    // shortly after the finger lifts.
    EXPECT_FALSE(pixelNear(host.render(), 4, int(y) + 8, blue, 2));
}

}  // namespace
