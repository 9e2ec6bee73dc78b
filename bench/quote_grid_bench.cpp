// The quote grid at 320 x 480 with 12 value columns: one frame while a 500-row grid scrolls
// (p50 and p95; goal under 2 ms), a full refresh of the 20 visible rows from a new list answer
// (parse, rows, layout, table reload and the frame that shows them), and a row highlight moving
// to the next row (goal under 0.3 ms).

#include "BenchStats.h"
#include "Foundation/Paths.h"
#include "Foundation/RunLoop.h"
#include "Host/FrameRenderer.h"
#include "Market/CustomClasses/ScrollTableListViewBase.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/StockList.h"
#include "Protocol/QuoteList.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "quote-server/answers/AnswerBody.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kValueColumns = 12;
// Volume and unit, sell volume, turnover: enough groups to fill the columns below.
constexpr uint16_t kListMask = QuoteList::kVolume | QuoteList::kSellVolume | QuoteList::kTurnover;

// The values a quote list shows, each with its colour.
using Text = const std::string& (StockList::*)();
using Colour = UIColor (StockList::*)() const;
struct Column {
    const char* title;
    Text text;
    Colour colour;
};
const Column kColumns[kValueColumns] = {
    {"最新", &StockList::getNewPriceString, &StockList::getNewPriceColor},
    {"涨幅", &StockList::getZFString, &StockList::getZFColor},
    {"涨跌", &StockList::getZDString, &StockList::getZDColor},
    {"成交量", &StockList::getVolString, &StockList::getVolColor},
    {"金额", &StockList::getAmountString, &StockList::getAmountColor},
    {"昨收", &StockList::getLastClosePriceString, &StockList::getLastClosePriceColor},
    {"今开", &StockList::getOpenPriceString, &StockList::getOpenPriceColor},
    {"最高", &StockList::getHighPriceString, &StockList::getHighColor},
    {"最低", &StockList::getLowPriceString, &StockList::getLowPriceColor},
    {"外盘", &StockList::getSellVolString, &StockList::getSellVolColor},
    {"内盘", &StockList::getBuyVolString, &StockList::getBuyVolColor},
    {"换手", &StockList::getHSString, &StockList::getHSColor},
};

// A list view as the quote lists are: columns by title, rows from the engine's records.
class BenchList : public ScrollTableListViewBase {
public:
    using ScrollTableListViewBase::outerScroller;
    using ScrollTableListViewBase::ScrollTableListViewBase;
    using ScrollTableListViewBase::valueTable;

    void buildListHeader() override
    {
        m_Fields.clear();
        for (int i = 0; i <= kValueColumns; ++i) {
            addField(i == 0 ? "名称" : kColumns[i - 1].title, UIColor::white(), i);
        }
    }
    void FillRows() override
    {
        m_rows.clear();
        for (const auto& record : DataEngine::Instance().quoteLists().stocklistlist) {
            auto row = makeRow(record->code, record->name);
            row->m_items[0]->m_title = record->name;
            row->m_items[0]->m_cr = record->getStockNameColor();
            for (int c = 0; c < kValueColumns; ++c) {
                row->m_items[size_t(c) + 1]->m_title = ((*record).*kColumns[c].text)();
                row->m_items[size_t(c) + 1]->m_cr = ((*record).*kColumns[c].colour)();
            }
            m_rows.push_back(row);
        }
    }
    void responseList(int32_t) override
    {
        m_stockcount = 500;
        buildListHeader();
        setListHeaderState(m_typeid, m_direct);
        reloadTitle();
        FillRows();
        reloadContents();
    }
};

std::vector<uint8_t> listAnswer(int pos, int count, int generation)
{
    AnswerBody body;
    body.i16(int16_t(QuoteList::kShares)).i16(int16_t(kListMask)).i16(500).i16(int16_t(count));
    for (int i = 0; i < count; ++i) {
        const int n = pos + i;
        body.text("SH" + std::to_string(600000 + n)).text("股票" + std::to_string(n)).i8(2).i8(3);
        const int32_t close = 1000 + n % 300;
        const int32_t price = close + (n + generation) % 41 - 20;
        body.i32(close).i32(close + 3).i32(price).i32(price + 9).i32(price - 7).i32(35120 + n);
        body.i16(100).i32(123456 + n * 7 + generation).i32(54321 + n).i16(int16_t(456 + n % 50));
    }
    return body.bytes();
}

struct Scene {
    Scene()
    {
        char pattern[] = "/tmp/grid-bench-XXXXXX";
        dir = mkdtemp(pattern);
        Paths::setDocumentsDirectory(dir);
        UIApplication::sharedApplication().reset();
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        DataEngine::destroyInstance();
        window->makeKeyAndVisible();
        grid = std::make_shared<BenchList>(Rect{0, 20, 320, 460}, nullptr);
        window->addSubview(grid);
    }
    ~Scene()
    {
        grid.reset();
        window.reset();
        UIApplication::sharedApplication().reset();
        DataEngine::destroyInstance();
        std::filesystem::remove_all(dir);
    }
    void answer(int pos, int count, int generation)
    {
        const std::vector<uint8_t> body = listAnswer(pos, count, generation);
        QuoteListFamily::of(DataEngine::Instance())
            .parseStockList(body.data(), int(body.size()), 0);
        grid->responseList(0);
        RunLoop::main().runPending();
    }
    double frameMilliseconds()
    {
        return millisecondsOf([this] {
            RunLoop::main().runPending();
            renderer.render();
        });
    }

    std::string dir;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<BenchList> grid;
    FrameRenderer renderer;
};

// 7 points a frame, the pace of a steady drag; from the bottom it starts again at the top.
void BM_GridScrollFrame(benchmark::State& state)
{
    Scene scene;
    scene.answer(0, 500, 0);
    scene.renderer.render();
    measureDragFrames(state, scene.grid->outerScroller(), 500 * 40 - 425,
        [&] { return scene.frameMilliseconds(); });
}
BENCHMARK(BM_GridScrollFrame)->Unit(benchmark::kMillisecond);

// A new answer for the page of 20 rows in view, each time with other prices.
void BM_GridRefreshVisibleRows(benchmark::State& state)
{
    Scene scene;
    scene.answer(0, 20, 0);
    scene.renderer.render();
    int generation = 0;
    for (auto _ : state) {
        scene.answer(0, 20, ++generation);
        scene.renderer.render();
    }
}
BENCHMARK(BM_GridRefreshVisibleRows)->Unit(benchmark::kMillisecond);

// The highlight steps down the visible rows as a finger would touch each in turn.
void BM_GridHighlightMove(benchmark::State& state)
{
    Scene scene;
    scene.answer(0, 20, 0);
    scene.renderer.render();
    MYUITableView& table = scene.grid->valueTable();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % 10;
        scene.grid->tableViewRowTouchBeginAtIndexPath(table, {0, row});
        scene.renderer.render();
    }
}
BENCHMARK(BM_GridHighlightMove)->Unit(benchmark::kMicrosecond);

}  // namespace
