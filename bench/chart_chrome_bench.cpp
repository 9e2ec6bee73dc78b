// Full frames of the chart chrome in a 320x480 window. Goal: under 2 ms each.

#include "EngineFullFrame.h"

#include "Market/CustomClasses/FloatPanel.h"
#include "Market/CustomClasses/HorizontalViewNavToolBar.h"
#include "Market/CustomClasses/MinuteInfoBar.h"
#include "Market/CustomClasses/PolygonView.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "support/EngineInternals.h"

#include <memory>
#include <string>

namespace {

// Times full redraws of the pieces drawn around a chart: the floating value panel, the shaped
// shelf, the landscape title bar and three info bars. Each benchmark hands runFullFrames a builder
// that makes one view, fills it with fixed text and colours and adds it to the window, so a timing
// belongs to that view alone. Two of the info bars share one template and so show the same
// content. The stock info bar differs in that its quote is first stored in the shared DataEngine
// and the bar is then told to respond to it.
void BM_FloatPanelFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto panel = std::make_shared<FloatPanelEx>(Rect{5, 60, 70, 201});
        // Nine titles give nine items, each an object of its own with the same value and colour,
        // so the rows differ in their title alone.
        for (const char* title : {"时", "开", "高", "低", "收", "量", "额", "幅", "换"}) {
            panel->addFLoatItem(
                std::make_shared<FloatItem>(FloatItem{title, "3012.55", {1, 0.2f, 0.2f, 1}}));
        }
        window.addSubview(panel);
    });
}
BENCHMARK(BM_FloatPanelFrame)->Unit(benchmark::kMillisecond);

void BM_PolygonViewFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        // With x at 5 and a width of 310 the shelf ends at 315, which leaves an equal margin of 5
        // on both sides of the 320 window.
        auto shelf = std::make_shared<PolygonView>(Rect{5, 392, 310, 44}, nullptr);
        shelf->setBackgroundColor(UIColor::clear());
        shelf->setFillColor({0.47f, 0.47f, 0.47f, 0.8f}, {0.21f, 0.21f, 0.21f, 0.8f});
        shelf->setBorderColor({0.23f, 0.23f, 0.23f, 0.8f}, {0.39f, 0.39f, 0.39f, 0.8f},
            {0.18f, 0.18f, 0.18f, 0.8f}, {0.18f, 0.18f, 0.18f, 0.8f});
        shelf->setPolygonType(PolygonType::Trapezoid);
        shelf->setHighlightBorder(true);
        window.addSubview(shelf);
    });
}
BENCHMARK(BM_PolygonViewFrame)->Unit(benchmark::kMillisecond);

void BM_LandscapeNavigationBarFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto bar = std::make_shared<HorizontalViewNavToolBar>(Rect{0, 20, 320, 40}, nullptr);
        bar->setNavTitle("浦发银行", "600000");
        bar->setPriceString("10.25", {1, 0.2f, 0.2f, 1});
        // The fixed strings agree with one another: 10.25 after a rise of 0.15 means a last close
        // of 10.10, and 0.15 / 10.10 is 1.49%.
        bar->setZDFString("+0.15", {1, 0.2f, 0.2f, 1});
        bar->setZFString("+1.49%", {1, 0.2f, 0.2f, 1});
        window.addSubview(bar);
    });
}
BENCHMARK(BM_LandscapeNavigationBarFrame)->Unit(benchmark::kMillisecond);

// Bar may be any type with this constructor and these four setters. Keeping the content in one
// place makes the timings of the two bars comparable.
template <typename Bar> void infoBarFrames(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto bar = std::make_shared<Bar>(Rect{0, 20, 320, 45}, nullptr);
        bar->setPriceVal("10.25");
        bar->setZDFVal("+0.15 +1.49%");
        const char* names[] = {"今开:", "换手:", "最高:", "最低:"};
        // pairs and names are matched by index, so a new entry has to go into both arrays and into
        // the loop's bound of 4.
        const InfoPair pairs[] = {
            InfoPair::First, InfoPair::Second, InfoPair::Third, InfoPair::Fourth};
        for (size_t i = 0; i < 4; ++i) {
            bar->setLabelNameText(pairs[i], names[i]);
            bar->setLabelValText(pairs[i], "10.31");
        }
        window.addSubview(bar);
    });
}

void BM_MinuteInfoBarExFrame(benchmark::State& state)
{
    infoBarFrames<MinuteInfoBarEx>(state);
}
BENCHMARK(BM_MinuteInfoBarExFrame)->Unit(benchmark::kMillisecond);

void BM_FundMinuteInfoBarExFrame(benchmark::State& state)
{
    infoBarFrames<FundMinuteInfoBarEx>(state);
}
BENCHMARK(BM_FundMinuteInfoBarExFrame)->Unit(benchmark::kMillisecond);

void BM_StockMinuteInfoBarFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto bar = std::make_shared<StockMinuteInfoBar>(Rect{0, 20, 320, 30}, nullptr);
        bar->setBtnTitle("F10", 0);
        bar->setBtn2Title("K线", 1);
        window.addSubview(bar);
        // A rising quote: the badge draws its arrow beside the price.
        DataEngine& engine = DataEngine::Instance();
        // Both records are in the engine before responseDynamic is called, since the null argument
        // carries no quote of its own. A newprice of 1025 over a lastclose of 1010 is what makes
        // the quote a rising one.
        EngineInternals::security(engine).securitystaticlist = std::make_shared<SecurityStatic>();
        EngineInternals::security(engine).stk_dynamic = std::make_shared<Stkdynamic>();
        EngineInternals::security(engine).stk_dynamic->newprice = 1025;
        EngineInternals::security(engine).stk_dynamic->lastclose = 1010;
        bar->responseDynamic(nullptr);
    });
}
BENCHMARK(BM_StockMinuteInfoBarFrame)->Unit(benchmark::kMillisecond);

}  // namespace
