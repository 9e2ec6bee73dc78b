// The own-stock screens at 320 x 480: a full frame of the own-stock list with 20 rows of the
// user's fifteen columns, and of the editor with 50 rows (goal under 2 ms each).

#include "EngineFullFrame.h"
#include "OwnStockRows.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/StockID.h"
#include "Market/DataProvider/StockList.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/View/OwnCodesListView.h"
#include "Market/ViewController/SelfSelListViewController.h"
#include "Market/ViewController/StkAddBatController.h"
#include "UIKit/UINavigationController.h"
#include "support/EngineInternals.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Draws the own-stock list and its editor from stocks held directly in DataEngine's state. Both
// setups start with holdOwnStocks(), put the screen under a navigation controller, drain the run
// loop so the screen is up, and only then call its response methods, as no answer is parsed here
// to trigger them. A second drain runs whatever those calls queued.
constexpr int kOwnStocks = 45;
constexpr int kEditorRows = 50;

// Clears both lists first, so a repeated call leaves 45 entries and not 90. Entry n of the codes
// and entry n of the rows are built from the same n; keep the two lists in step.
void holdOwnStocks()
{
    DataEngine& engine = DataEngine::Instance();
    EngineInternals::settings(engine).selfselstocklist.clear();
    EngineInternals::quoteLists(engine).responseselfsellist.clear();
    for (int n = 0; n < kOwnStocks; ++n) {
        EngineInternals::settings(engine).selfselstocklist.push_back(ownStockCode(n));
        EngineInternals::quoteLists(engine).responseselfsellist.push_back(ownStockRow(n));
    }
}

void BM_OwnStockScreenFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdOwnStocks();
        auto screen = std::make_shared<SelfSelListViewController>();
        screen->setResetStatusType(1);
        window.setRootViewController(std::make_shared<UINavigationController>(screen));
        RunLoop::main().runPending();
        // The list view and the screen each have a response method, so both are called, the list
        // first.
        screen->listView().responseList(0);
        screen->responseList(0);
        RunLoop::main().runPending();
    });
}
BENCHMARK(BM_OwnStockScreenFrame)->Unit(benchmark::kMillisecond);

void BM_OwnStockEditorFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        holdOwnStocks();
        DataEngine& engine = DataEngine::Instance();
        EngineInternals::quoteLists(engine).selstockeditlist.clear();
        // Stops at the smaller constant, 45, so each editor row has a stock with the same code in
        // the lists filled by holdOwnStocks().
        for (int n = 0; n < kEditorRows && n < kOwnStocks; ++n) {
            auto id = std::make_shared<StockID>();
            id->code = ownStockCode(n);
            id->name = "股票" + std::to_string(n);
            EngineInternals::quoteLists(engine).selstockeditlist.push_back(id);
        }
        auto editor = std::make_shared<StkAddBatController>();
        window.setRootViewController(std::make_shared<UINavigationController>(editor));
        RunLoop::main().runPending();
        editor->responseSelfStock(nullptr);
        RunLoop::main().runPending();
    });
}
BENCHMARK(BM_OwnStockEditorFrame)->Unit(benchmark::kMillisecond);

}  // namespace
