// Full frames at 320 x 480 of the futures products screen (20 contracts), the sector screen (the
// sector's row and 19 members), the index analysis screen (30 contributions), the rate table
// (5 rates), the fund list (20 open funds) and the stock attention screen (26 dates of the stock
// and its sector, the five weeks shown); goal under 2 ms each.

#include "EngineFullFrame.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateState.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/IndexGXItem.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Lists/IndexAnalysisState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/OpenFundList.h"
#include "Market/DataProvider/PlantList.h"
#include "Market/DataProvider/ProductListItem.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RMBRateItem.h"
#include "Market/ViewController/IndexAnalysisViewController.h"
#include "Market/ViewController/OpenFundStockViewController.h"
#include "Market/ViewController/PlantListViewController.h"
#include "Market/ViewController/ProductListViewController.h"
#include "Market/ViewController/RMBRateViewController.h"
#include "Market/ViewController/StockAttentionViewController.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UINavigationController.h"
#include "support/EngineInternals.h"

#include <memory>
#include <string>

namespace {

// Draws list screens from records written straight into DataEngine's state. Each setup fills its
// lists, has show() put the screen under a navigation controller, then fires the observer
// notification for those records and runs the run loop again. show() drains the loop itself, so
// work queued while the screen appears is done before the notification arrives. The setups append
// to the engine's lists without clearing them, so the row counts hold only when the engine starts
// with empty lists.
void show(UIWindow& window, const std::shared_ptr<UIViewController>& screen)
{
    window.setRootViewController(std::make_shared<UINavigationController>(screen));
    RunLoop::main().runPending();
}

void BM_FuturesProductsFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        DataEngine& e = DataEngine::Instance();
        EngineInternals::futuresProducts(e).prodcutListTile = "上海期货";
        for (int n = 0; n < 20; ++n) {
            auto row = std::make_shared<ProductListItem>();
            row->code = "SCRB" + std::to_string(2401 + n);
            row->name = "螺纹钢" + std::to_string(2401 + n);
            // Both reference prices get the same value, and the new price stays above them: by 10
            // for n = 0 (3610 against 3600) and by 48 for n = 19 (3667 against 3619).
            row->lastclose = row->ysettlement = 3600 + n;
            row->newprice = 3610 + n * 3;
            row->highprice = row->newprice + 20;
            row->lowprice = row->newprice - 20;
            row->openprice = 3605;
            row->volume = 120000 + n;
            // The position exceeds yposition by 1000 + 11n, from 1000 in the first row to 1209 in
            // the last, so the difference is never zero and varies by row.
            row->position = 80000 + n * 11;
            row->yposition = 79000;
            EngineInternals::futuresProducts(e).productlist.push_back(row);
        }
        // The values are matched to members by position, so reordering the struct's members would
        // change their meaning without an error here. The sixth, 20, equals the number of rows
        // pushed above and has to follow the loop bound.
        EngineInternals::futuresProducts(e).pdt = {801, 0, 1, 0, 0, 20, 45};
        show(window, std::make_shared<ProductListViewController>());
        // Fired only after show(), since a notification sent before the screen exists could not
        // reach it. The argument is null because the rows are already in the engine.
        e.observer->fireProductList(nullptr);
        RunLoop::main().runPending();
    });
}
BENCHMARK(BM_FuturesProductsFrame)->Unit(benchmark::kMillisecond);

void BM_SectorMembersFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        DataEngine& e = DataEngine::Instance();
        EngineInternals::quoteLists(e).planename = "银行";
        for (int n = 0; n < 20; ++n) {
            auto row = std::make_shared<PlantList>();
            row->code = "SH" + std::to_string(600000 + n);
            row->name = "成员" + std::to_string(n);
            // Row 0 stands for the sector itself and gets type 0; the 19 rows after it are members
            // with type 1.
            row->nType = n == 0 ? 0 : 1;
            row->bit = 2;
            row->lastcloseprice = 1000 + n;
            row->newprice = 1010 + n;
            row->vol = 50000 + n;
            // Rows 0, 4, 8, 12 and 16 carry a bulletin, so the frame mixes rows with and without
            // one.
            row->bulletinNum = n % 4 == 0 ? 1 : 0;
            EngineInternals::quoteLists(e).planklist.push_back(row);
        }
        // The sixth value is 19 and not 20: it counts the members and leaves out the sector's own
        // row.
        EngineInternals::quoteLists(e).pk = {201, 129, 1, 0, 0, 19, 40};
        show(window, std::make_shared<PlantListViewController>());
        e.observer->firePlaneList(nullptr);
        RunLoop::main().runPending();
    });
}
BENCHMARK(BM_SectorMembersFrame)->Unit(benchmark::kMillisecond);

void BM_IndexAnalysisFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        DataEngine& e = DataEngine::Instance();
        // The index is named before show(), so the screen finds its code and name in place when it
        // is built.
        EngineInternals::security(e).stk_code = "SH000001";
        EngineInternals::security(e).stk_name = "上证指数";
        for (int n = 0; n < 30; ++n) {
            auto row = std::make_shared<IndexGXItem>();
            row->code = "SH" + std::to_string(600000 + n);
            row->name = "成份" + std::to_string(n);
            // Both figures fall through zero at n = 15: bit runs from 300 to -280 and value from
            // 150 to -140. The list therefore has 15 rising rows, one at zero and 14 falling ones.
            row->bit = 300 - n * 20;
            row->value = 150 - n * 10;
            EngineInternals::indexAnalysis(e).indexgxlist.push_back(row);
        }
        // These settings live in the quote lists' state, not beside the contributions in
        // indexAnalysis. Only two members are set and the rest keep what they held; wNum has to
        // match the 30 rows pushed above.
        EngineInternals::quoteLists(e).list.bDirect = 1;
        EngineInternals::quoteLists(e).list.wNum = 30;
        show(window, std::make_shared<IndexAnalysisViewController>());
        e.observer->fireIndexGX(nullptr);
        RunLoop::main().runPending();
    });
}
BENCHMARK(BM_IndexAnalysisFrame)->Unit(benchmark::kMillisecond);

void BM_RateTableFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        DataEngine& e = DataEngine::Instance();
        const char* names[] = {"美元", "欧元", "日元", "港币", "英镑"};
        // The bound is written out separately from the array, so a rate added to or removed from
        // names needs the same change here; a larger bound would read past its end.
        for (int n = 0; n < 5; ++n) {
            auto rate = std::make_shared<RMBRateItem>();
            rate->name = names[n];
            rate->bit = 4;
            rate->value = 68310 + n * 1111;
            EngineInternals::exchangeRates(e).rmbratelist.push_back(rate);
        }
        show(window, std::make_shared<RMBRateViewController>());
        e.observer->fireRMBRate(nullptr);
        RunLoop::main().runPending();
    });
}
BENCHMARK(BM_RateTableFrame)->Unit(benchmark::kMillisecond);

void BM_FundListFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        DataEngine& e = DataEngine::Instance();
        for (int n = 0; n < 20; ++n) {
            auto fund = std::make_shared<OpenFundList_Stock>();
            fund->code = "OF" + std::to_string(160100 + n);
            fund->name = "测试基金" + std::to_string(n);
            fund->bit = 4;
            fund->value = 10000 + n * 37;
            // The gap between value and lastvalue is 8n: fund 0 is unchanged at 10000, while fund
            // 19 has 10703 against 10551.
            fund->lastvalue = 10000 + n * 29;
            fund->numvalue = 20000 + n * 41;
            fund->date = 20241011;
            EngineInternals::funds(e).openfundstocklist.push_back(fund);
        }
        EngineInternals::funds(e).stockfund = {0, 0, 9, 0, 0, 20, 45};
        auto screen = std::make_shared<OpenFundStockViewController>();
        // Set while the screen is still outside the window, so the value is in place before show()
        // runs its first pending work.
        screen->setResetStatusType(1);
        show(window, screen);
        e.observer->fireOpenFundStockList(nullptr);
        RunLoop::main().runPending();
    });
}
BENCHMARK(BM_FundListFrame)->Unit(benchmark::kMillisecond);

void BM_StockAttentionFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        DataEngine& e = DataEngine::Instance();
        EngineInternals::security(e).stk_code = "SH600000";
        EngineInternals::security(e).stk_name = "浦发银行";
        EngineInternals::attention(e).attenBitStock = 2;
        EngineInternals::attention(e).attentionBit = 2;
        EngineInternals::attention(e).attenSortId = 3;
        EngineInternals::attention(e).attentionPlantName = "银行";
        for (int n = 0; n < 26; ++n) {
            // The stock's and the sector's lists get equal figures for each date but separate
            // objects, so changing a day in one leaves the other alone.
            for (auto* list : {&EngineInternals::attention(e).stockAttentionTrendList,
                     &EngineInternals::attention(e).plantAttentionTrendList}) {
                auto day = std::make_shared<AttentionTrendListItem>();
                // Adding n to the number gives real dates only within one month: 26 days end at
                // 20240926, and more than 30 would run past September.
                day->date = 20240901 + n;
                // The remainder makes the line climb and drop back within 4000 to 6999: n = 7
                // gives 6779 and n = 8 gives 4176.
                day->attention = 4000 + (n * 397) % 3000;
                day->price = 800 + (n * 13) % 90;
                list->push_back(day);
            }
        }
        auto screen = std::make_shared<StockAttentionViewController>();
        show(window, screen);
        e.observer->fireAttentionTrendPlate(nullptr);
        e.observer->fireAttentionTrendStock(nullptr);
        // Setting the index from code does not send the control's action, as is usual in UIKit, so
        // the next line sends it by hand to make the screen react to the new period.
        screen->periodControl().setSelectedSegmentIndex(1);
        screen->periodControl().sendActionsForControlEvents(UIControlEventValueChanged);
        RunLoop::main().runPending();
    });
}
BENCHMARK(BM_StockAttentionFrame)->Unit(benchmark::kMillisecond);

}  // namespace
