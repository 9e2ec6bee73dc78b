// The views no screen of the application shows yet, at 320 x 480 (goal under 2 ms a full frame
// each): the home page's own-stock grid with a page of 10 rows, the fund text page, the bound
// phone screen, the ticker without its background and the trade title on a bar.

#include "EngineFullFrame.h"
#include "OwnStockRows.h"

#include "Market/CustomClasses/ScrollTextViewWithNoBG.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/View/MainPageSelfSelListView.h"
#include "Market/ViewController/BindPhoneOKController.h"
#include "Market/ViewController/OpenFundNewsContentViewController.h"
#include "Trade/ViewController/WTTitleViewController.h"
#include "UIKit/UINavigationController.h"
#include "support/EngineInternals.h"

#include <memory>
#include <string>

namespace {

// More stocks than one page holds, so the grid has only the first page's rows out of a longer
// list.
constexpr int kOwnStocks = 23;
constexpr int kPageRows = MainPageSelfSelListView::kHomeRows;

void holdHomeRows()
{
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::quoteLists(engine).isMainPageSelfSel = true;
    // Both lists are emptied first, so a repeated call still leaves 23 codes and one page of rows
    // instead of adding to the last ones.
    EngineInternals::settings(engine).selfselstocklist.clear();
    EngineInternals::quoteLists(engine).mainpageselfselstocklist.clear();
    for (int n = 0; n < kOwnStocks; ++n) {
        // Every stock gets a code, but only the first page gets a row. Code n and row n come from
        // the same number, so the two lists line up from the start.
        EngineInternals::settings(engine).selfselstocklist.push_back(ownStockCode(n));
        if (n < kPageRows)
            EngineInternals::quoteLists(engine).mainpageselfselstocklist.push_back(ownStockRow(n));
    }
}

void BM_HomeOwnStockGridFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdHomeRows();
        auto owner = std::make_shared<ViewBaseController>();
        // The grid below takes only a bare pointer to the owner. The window's navigation
        // controller keeps the owner alive once this function returns.
        window.setRootViewController(std::make_shared<UINavigationController>(owner));
        // Lets the root screen finish its queued work before the grid is laid on top of it.
        RunLoop::main().runPending();
        auto grid = std::make_shared<MainPageSelfSelListView>(Rect{0, 0, 320, 460}, owner.get());
        grid->setRtList(grid->frame());
        // Set before the answer handler runs, so the handler already sees the list as shown. The
        // handler gets null and has to find its rows in the engine; the run loop then finishes
        // what it queued.
        grid->isShowSelfSelList = true;
        window.addSubview(grid);
        grid->responseSelfStock(nullptr);
        RunLoop::main().runPending();
    });
}
BENCHMARK(BM_HomeOwnStockGridFrame)->Unit(benchmark::kMillisecond);

void BM_FundTextPageFrame(benchmark::State& state)
{
    // The callback only fills the engine; the screen itself is named by the template argument. The
    // sentence is repeated 30 times with no line break, so the page has to wrap one long
    // paragraph.
    runScreenFrames<OpenFundNewsContentViewController>(state, [] {
        std::string text;
        for (int n = 0; n < 30; ++n)
            text += "本基金主要投资于具有良好流动性的金融工具，";
        EngineInternals::funds(DataEngine::Instance()).openfunddetail = text;
    });
}
BENCHMARK(BM_FundTextPageFrame)->Unit(benchmark::kMillisecond);

void BM_BoundPhoneFrame(benchmark::State& state)
{
    // This screen is given no data, so there is no callback.
    runScreenFrames<BindPhoneOKController>(state);
}
BENCHMARK(BM_BoundPhoneFrame)->Unit(benchmark::kMillisecond);

void BM_PlainTickerFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto ticker = std::make_shared<ScrollTextViewWithNoBG>(Rect{0, 348, 320, 28}, nullptr);
        window.addSubview(ticker);
        const std::string document =
            "<wml><tlt t=\"3\" s=\"0\">沪指收涨 1.2%，成交 2,315 亿元</tlt></wml>";
        // The text is stored as bare bytes, without a closing zero, and must be in place before
        // the handler below is called with null.
        EngineInternals::serviceTexts(DataEngine::Instance())
            .scrolldata.assign(document.begin(), document.end());
        ticker->responseScrollWML(nullptr);
    });
}
BENCHMARK(BM_PlainTickerFrame)->Unit(benchmark::kMillisecond);

void BM_TradeTitleFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto bar = std::make_shared<UIView>(Rect{0, 0, 320, 44});
        bar->setBackgroundColor(UIColor{0.2f, 0.2f, 0.2f, 1});
        // The title controller is a local and is gone when this function returns; only its view
        // lives on, held by the bar. The view must therefore draw without its controller.
        WTTitleViewController title("委托交易");
        const std::shared_ptr<UIView> titleView = title.view();
        // Centred on the bar: 115 on either side of 90 makes 320.
        titleView->setFrame({115, 0, 90, 44});
        bar->addSubview(titleView);
        window.addSubview(bar);
    });
}
BENCHMARK(BM_TradeTitleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
