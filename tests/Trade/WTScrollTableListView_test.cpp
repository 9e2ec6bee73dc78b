#include "Trade/View/WTScrollTableListView.h"

#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/OfflineEngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

class TradeGrid : public OfflineEngineTest {};

}  // namespace

// The trade screens' grid is no receiver of the quote engine, unlike the market grids.
TEST_F(TradeGrid, HearsNothingFromTheQuoteEngine)
{
    const auto grid = std::make_shared<WTScrollTableListView>(Rect{0, 0, 320, 300});
    const DataEngineOberverInterface* receiver = grid.get();
    const auto receivers = e->observer->receivers();
    EXPECT_EQ(std::find(receivers.begin(), receivers.end(), receiver), receivers.end());
}

namespace {

// The trade grid with rows, as a subclass that fills them would leave it.
class FilledTradeGrid : public WTScrollTableListView {
public:
    using WTScrollTableListView::WTScrollTableListView;
    void fill(int rows)
    {
        m_Fields.clear();
        for (const char* title : {"合约", "价格", "数量"})
            addField(title, UIColor::white(), FIELD::kNotSortable);
        reloadTitle();
        m_rows.clear();
        for (int r = 0; r < rows; ++r) {
            auto row = makeRow("SC" + std::to_string(r), "合约" + std::to_string(r));
            row->m_items[0]->m_title = row->name;
            m_rows.push_back(row);
        }
        reloadContents();
    }
};

class TradeGridOnScreen : public DrawnViewTest {};

}  // namespace

// Rows are shaded light and dark in turn, the first row's shade reaching up to the header: no
// separator strip lies over it.
TEST_F(TradeGridOnScreen, RowsAreShadedInTurnWithNoStripOverTheFirst)
{
    auto grid = std::make_shared<FilledTradeGrid>(Rect{0, 0, 320, 300});
    window->addSubview(grid);
    grid->fill(4);
    RunLoop::main().advance(0.1);
    const Surface& frame = host.render();
    const int rowHeight = grid->getRowHeight();
    const int bodyTop = ScrollTableListViewBase::kTitleRowHeight;
    struct Probe {
        int y;
        int grey;
    };
    // Left of the first column's texts: the top line of row 0, the middles of rows 0 to 3.
    const Probe probes[] = {{bodyTop, 90}, {bodyTop + rowHeight / 2, 90},
        {bodyTop + 3 * rowHeight / 2, 71}, {bodyTop + 5 * rowHeight / 2, 90},
        {bodyTop + 7 * rowHeight / 2, 71}};
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.y);
        const Surface::Pixel pixel = frame.pixel(2, probe.y);
        EXPECT_NEAR(pixel.red, probe.grey, 2);
        EXPECT_NEAR(pixel.green, probe.grey, 2);
        EXPECT_NEAR(pixel.blue, probe.grey, 2);
    }
}
