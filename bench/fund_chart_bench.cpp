// The open-fund chart screen on a 320 x 480 window under its navigation bar: a full frame on each
// of its five pages, every page's data held as the server answers it. Goal: a full frame under
// 2 ms.

#include "EngineFullFrame.h"

#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/OpenFundHoldItem.h"
#include "Market/DataProvider/OpenFundList.h"
#include "Market/DataProvider/OpenFundSharesItem.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/DataProvider/OpenFundStructItem.h"
#include "Market/DataProvider/OpenFundTrendItem.h"
#include "Market/ViewController/OpenFundMinuteViewController.h"
#include "UIKit/UINavigationController.h"
#include "support/EngineInternals.h"

#include <memory>
#include <string>

namespace {

// One fund with a year of weekly values and a page of each list.
void holdFund()
{
    FundState& funds = EngineInternals::funds(DataEngine::Instance());
    auto row = std::make_shared<OpenFundList_Stock>();
    row->code = "OF160105";
    row->name = "稳健成长混合";
    // The list, the current index, the open code and name and the static record all have to agree
    // on one fund. The list holds a single row, so 0 is its only valid index.
    funds.openfundstocklist = {row};
    funds.stockfunc_curIndex = 0;
    funds.openfund_code = row->code;
    funds.openfund_name = row->name;
    funds.openfund_static = std::make_shared<OpenFundStatic>();
    funds.openfund_static->code = row->code;
    funds.openfund_static->name = row->name;
    funds.openfund_static->bit = 4;
    // The state belongs to the engine singleton and the loops below append to it, so each list is
    // emptied first; otherwise a second call would add to the records of the first.
    funds.openfundtrendlist.clear();
    for (int i = 0; i < 52; ++i) {
        auto point = std::make_shared<OpenFundTrendItem>();
        point->date = 20240101 + i;
        // Since 37 and 61 share no factor, the 52 remainders are all different and the line
        // zigzags between 12000 and 12300 in steps of 5: i = 1 gives 12185, i = 2 gives 12065.
        point->value = 12000 + (i * 37 % 61) * 5;
        point->lastvalue = point->value + 12000;
        funds.openfundtrendlist.push_back(point);
    }
    funds.openfunddetail.clear();
    // One sentence repeated eight times makes a text long enough to fill several lines.
    for (int i = 0; i < 8; ++i)
        funds.openfunddetail +=
            "本基金主要投资于具有持续成长能力的上市公司,在控制风险的前提下追求资产的长期增值。";
    funds.openfundholdlist.clear();
    funds.openfundshareslist.clear();
    funds.openfundstructlist.clear();
    for (int i = 0; i < 20; ++i) {
        auto holding = std::make_shared<OpenFundHoldItem>();
        // 1000 + i keeps four digits, so the codes run from SH601000 to SH601019 at equal length.
        holding->code = "SH60" + std::to_string(1000 + i);
        holding->name = "股票" + std::to_string(i);
        holding->prestock = 12000 + i * 100;
        // The current figure stays above the earlier one in all twenty rows, though the gap
        // shrinks from 500 in the first row to 310 in the last.
        holding->nowStock = 12500 + i * 90;
        holding->fundper = 812 - i;
        holding->fundstock = 12 + i;
        funds.openfundholdlist.push_back(holding);
        auto shares = std::make_shared<OpenFundSharesItem>();
        // Adding 10000 moves a yyyymmdd number on by one year, so every row falls on 31 March,
        // from 20200331 to 20390331.
        shares->date = 20200331 + i * 10000;
        shares->numstock = 152340000 - i * 1000;
        shares->fundper = 21000000 + i;
        shares->fundstock = 34000000 - i;
        funds.openfundshareslist.push_back(shares);
        auto structure = std::make_shared<OpenFundStructItem>();
        structure->date = 20200331 + i * 10000;
        structure->numstock = 35120 + i;
        // The last three figures are the same in every row; the date and numstock alone tell the
        // rows apart.
        structure->fundper = 4338;
        structure->fundstock = 60000000;
        structure->prvitestock = 92340000;
        funds.openfundstructlist.push_back(structure);
    }
    // The pages' records are the shown fund's own, so each page draws them.
    for (RecordOwner* owner :
        {&funds.detailOwner, &funds.holdOwner, &funds.sharesOwner, &funds.structOwner})
        EngineInternals::holdAsOf(*owner, row->code);
}

// Fills the engine, puts the chart screen up and announces the data before scrolling to the wanted
// page. All five kinds of data are announced whichever page is asked for, so the five benchmarks
// differ only in the page on show.
void runPageFrames(benchmark::State& state, OpenFundMinuteViewController::Page page)
{
    runFullFrames(state, [page](UIWindow& window) {
        holdFund();
        auto chart = std::make_shared<OpenFundMinuteViewController>();
        window.setRootViewController(std::make_shared<UINavigationController>(chart));
        RunLoop::main().advance(1);
        DataEngineObserver& observer = *DataEngine::Instance().observer;
        // These calls take the place of the server's answers: holdFund has already stored the
        // records, and each event reports one of its five kinds. They come after the screen is
        // built, so that the screen is there to receive them.
        observer.fireOpenFundTrend(nullptr);
        observer.fireOpenFundDetail(nullptr);
        observer.fireOpenFundHolderStock(nullptr);
        observer.fireOpenFundShares(nullptr);
        observer.fireOpenFundStruct(nullptr);
        // The page number times the width is the page's left edge, so the enum values must follow
        // the pages from left to right. With a scroller 320 wide, page 2 starts at 640.
        chart->scroller().setContentOffset({int(page) * chart->scroller().bounds().width, 0});
        // Moving the offset from code is not a finger's scroll and does not end in a deceleration,
        // so the delegate call that reports the new page is made by hand.
        chart->scrollViewDidEndDecelerating(chart->scroller());
        RunLoop::main().advance(1);
        // The window keeps the screen; the pointer stays alive with it.
        benchmark::DoNotOptimize(chart.get());
    });
}

using Page = OpenFundMinuteViewController::Page;
// The second argument becomes part of the benchmark's name, as in runPageFrames/TrendPage, and the
// third is passed on as the page.
BENCHMARK_CAPTURE(runPageFrames, TrendPage, Page::Trend)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, OverviewPage, Page::Overview)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, HoldingsPage, Page::Holdings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, SharesPage, Page::Shares)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPageFrames, StructurePage, Page::Structure)->Unit(benchmark::kMillisecond);

}  // namespace
