#include "Market/CustomClasses/ViewBaseController.h"

#include "Market/CustomClasses/MinutePageGroup.h"

#include "Market/DataProvider/DataEngine.h"
#include "Util/Util.h"

#include <string_view>

// The first group of each chart page. Every group starts from an empty queue, so what the
// previous page asked for and has not sent yet is dropped.

namespace {

constexpr int8_t kDayCycle = 7;
constexpr int32_t kChartBars = 150;
// Tick lists are counted back from the newest tick (position -1, a negative count).
constexpr int32_t kNewestTick = -1;
constexpr int16_t kMinutePageTicks = -14;
constexpr int16_t kTickPageTicks = -21;

// Opens a group on an empty queue, lets the page add its requests and sends the group.
template <typename Requests> void sendPageGroup(Requests&& requests)
{
    DataEngine& engine = DataEngine::Instance();
    engine.clearRequestQueue(true);
    engine.beginGroupPack();
    requests(engine);
    engine.endGroupPack();
}

}  // namespace

// The three minute pages open on one group each; a security with a news mark also asks for
// its marks' times, at the place the opener gives.
void requestMinutePageGroup(ChartPage page, const std::string& code, InfoMarksAt marksAt)
{
    sendPageGroup([&](DataEngine& engine) {
        const auto marksIfHere = [&](InfoMarksAt place) {
            if (place == marksAt && engine.screens.list_infoMine)
                engine.requestInfoMinTime(code, engine.marks.infoMineTime);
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
    });
}

void ViewBaseController::requestMinViewData(const std::string& code)
{
    requestMinutePageGroup(ChartPage::StockMinute, code, InfoMarksAt::AfterStatic);
}

void ViewBaseController::requestMinDPViewData(const std::string& code)
{
    requestMinutePageGroup(ChartPage::IndexMinute, code, InfoMarksAt::AfterDynamic);
}

void ViewBaseController::requestKlineViewData(const std::string& code)
{
    sendPageGroup([&](DataEngine& engine) {
        engine.requestSecuritySData(code);
        engine.requestDynamic(code);
        engine.requestKline(code, kDayCycle, 0, kChartBars);
    });
}

void ViewBaseController::requestFMinViewData(const std::string& code)
{
    requestMinutePageGroup(ChartPage::FuturesMinute, code, InfoMarksAt::Nowhere);
}

void ViewBaseController::requestFKlineViewData(const std::string& code)
{
    sendPageGroup([&](DataEngine& engine) {
        engine.requestSecuritySData(code);
        engine.requestSecurityDData(code);
        engine.requestKline(code, kDayCycle, 0, kChartBars);
    });
}

void ViewBaseController::requestFPriceVolumeData(const std::string& code)
{
    sendPageGroup([&](DataEngine& engine) {
        engine.requestSecuritySData(code);
        engine.requestSecurityMinTrade(code, kNewestTick, kTickPageTicks);
    });
}

void ViewBaseController::refreshDataByChangePage(ChartPage page, const std::string& code)
{
    if (code.empty())
        return;
    DataEngine::Instance().clearRequestQueue(true);
    switch (page) {
    case ChartPage::StockMinute: requestMinViewData(code); break;
    case ChartPage::IndexMinute: requestMinDPViewData(code); break;
    case ChartPage::StockKLine: requestKlineViewData(code); break;
    case ChartPage::Level2: requestL2ViewData(code); break;
    case ChartPage::FuturesMinute: requestFMinViewData(code); break;
    case ChartPage::FuturesKLine: requestFKlineViewData(code); break;
    case ChartPage::FuturesTicks: requestFPriceVolumeData(code); break;
    case ChartPage::F10: requestF10ViewData(code); break;
    case ChartPage::Information: requestInfoViewData(code); break;
    }
    saveCurDistance();
}
