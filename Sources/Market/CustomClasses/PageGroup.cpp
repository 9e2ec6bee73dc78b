#include "Market/CustomClasses/PageGroup.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Util/Util.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

#include <string_view>

namespace {

constexpr int8_t kDayCycle = 7;
constexpr int32_t kChartBars = 150;
// Tick lists are counted back from the newest tick (position -1, a negative count).
constexpr int32_t kNewestTick = -1;
constexpr int16_t kMinutePageTicks = -14;
constexpr int16_t kTickPageTicks = -21;

}  // namespace

// The three minute pages open on one group each; a security with a news mark also asks for
// its marks' times, at the place the opener gives.
void requestMinutePageGroup(ChartPage page, const std::string& code, InfoMarksAt marksAt)
{
    DataEngine& engine = DataEngine::Instance();
    RequestGroup group(engine, QueueStart::DropUnsent);
    const auto marksIfHere = [&](InfoMarksAt place) {
        if (place == marksAt && ScreenNavigator::active().memory().list_infoMine)
            engine.requestInfoMinTime(code, engine.infoMineTimeOf(code));
    };
    marksIfHere(InfoMarksAt::Start);
    engine.requestSecuritySData(code);
    marksIfHere(InfoMarksAt::AfterStatic);
    if (page == ChartPage::FuturesMinute) {
        engine.requestSecurityDData(code);
        engine.requestSecurityMinValue(code, 0);
        return;
    }
    engine.requestDynamic(code);
    marksIfHere(InfoMarksAt::AfterDynamic);
    if (page == ChartPage::IndexMinute) {
        if (Util::isShanghaiOrShenzhen(code))
            engine.requestUpDown(code);
        engine.requestMinute(code);
        if (code == "SH000001" || code == "SZ399001")
            engine.requestZDJSData(code, 0);
        return;
    }
    engine.requestBuySell(code);
    engine.requestSecurityMinTrade(code, kNewestTick, kMinutePageTicks);
    engine.requestMinute(code);
}

// A minute page's own group places the news marks after the static record (stock), after the
// quote (index) or nowhere (futures). The K-line pages ask for the day bars after the static
// record and the quote, the futures contract's quote of its own kind.
void requestPageGroup(ChartPage page, const std::string& code)
{
    DataEngine& engine = DataEngine::Instance();
    switch (page) {
    case ChartPage::StockMinute:
        requestMinutePageGroup(page, code, InfoMarksAt::AfterStatic);
        return;
    case ChartPage::IndexMinute:
        requestMinutePageGroup(page, code, InfoMarksAt::AfterDynamic);
        return;
    case ChartPage::FuturesMinute: requestMinutePageGroup(page, code, InfoMarksAt::Nowhere); return;
    case ChartPage::StockKLine:
    case ChartPage::FuturesKLine: {
        RequestGroup group(engine, QueueStart::DropUnsent);
        engine.requestSecuritySData(code);
        if (page == ChartPage::FuturesKLine)
            engine.requestSecurityDData(code);
        else
            engine.requestDynamic(code);
        engine.requestKline(code, kDayCycle, 0, kChartBars);
        return;
    }
    case ChartPage::FuturesTicks: {
        RequestGroup group(engine, QueueStart::DropUnsent);
        engine.requestSecuritySData(code);
        engine.requestSecurityMinTrade(code, kNewestTick, kTickPageTicks);
        return;
    }
    case ChartPage::Level2:
    case ChartPage::F10:
    case ChartPage::Information: engine.clearRequestQueue(true); return;
    }
}
