// The menus and bars of the screens on a 320 x 480 window: one full frame of each (the widget
// invalidated, laid out and drawn anew, the window put together) and, where a highlight moves,
// the move alone, which must only restyle and recompose.

#include "Host/FrameRenderer.h"
#include "Market/CustomClasses/CustomMenuView.h"
#include "Market/CustomClasses/CustomTabView.h"
#include "Market/CustomClasses/CustomToolBar.h"
#include "Market/CustomClasses/CustomToolBarPopMenu.h"
#include "Market/CustomClasses/WTCustomMenuView.h"
#include "Market/CustomClasses/customButton.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drawn views register with the engine, which is torn down before the statics it uses at exit.
std::shared_ptr<UIWindow> freshWindow()
{
    // True only until the engine exists, so the exit handler is registered once however many
    // benchmarks run. The run loop is touched before atexit on purpose: handlers and static
    // destructors run in reverse order, so a static constructed before the registration outlives
    // the engine's teardown.
    if (!DataEngine::hasInstance()) {
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        std::atexit(DataEngine::destroyInstance);
    }
    // Creates the engine on the first call, before any view is made; later calls share the same
    // one, so its state carries over between benchmarks.
    DataEngine::Instance();
    UIApplication::sharedApplication().reset();
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    window->setBackgroundColor({0.2f, 0.3f, 0.45f, 1});
    window->makeKeyAndVisible();
    return window;
}

// One frame after each change the step makes.
template <typename Step> void measureFrames(benchmark::State& state, Step step)
{
    FrameRenderer renderer;
    // Draws everything once untimed, so the loop measures only what a step changes.
    renderer.render();
    for (auto _ : state) {
        // The step is timed together with the frame it causes, so it should do no more than the
        // change being measured.
        step();
        renderer.render();
        benchmark::DoNotOptimize(renderer.surface().pixel(160, 440));
    }
    // Runs while the caller still holds its window and views, so references captured by the step
    // stay valid up to here.
    UIApplication::sharedApplication().reset();
}

// Every frame redraws the view from scratch.
void measureFullFrames(benchmark::State& state, UIView& view)
{
    // Marks just the given view. Its subviews are not visited, so a parent that does not redraw
    // them itself would be measured without them.
    measureFrames(state, [&view] { view.setNeedsDisplay(); });
}

void describeChartGroups(CustomToolBar& bar)
{
    // Empties the bar first, so the groups end up at 0, 1 and 2 with nothing left from before.
    bar.clearData();
    bar.addDicObject(
        {"周期", 0, 10, {"1分", "5分", "15分", "30分", "60分", "日线", "周线", "月线"}, 5}, 0);
    bar.addDicObject(
        {"指标", 50, 50, {"VOL", "MACD", "KDJ", "RSI", "BIAS", "CCI", "W&R", "BOLL", "DMA"}, 0}, 1);
    bar.addDicObject({"决策", 100, 100, {"DDX", "DDY", "DDZ"}, -1}, 2);
    // These repeat the first number of each group above (0, 50, 100); a change to one has to be
    // made in both places.
    bar.addBeginTagObjectsFromArray({0, 50, 100});
}

std::shared_ptr<CustomToolBarPopMenu> portraitBar(UIWindow& window)
{
    auto bar = std::make_shared<CustomToolBarPopMenu>(Rect{0, 420, 320, 28}, nullptr);
    // The first group's eight titles at 67 points would take 536, more than the bar's 320.
    bar->setScrollItemWidth(67);
    bar->setHiddenBackgroundImg(true);
    describeChartGroups(*bar);
    window.addSubview(bar);
    return bar;
}

void GridFunctionMenuFrame(benchmark::State& state)
{
    const auto window = freshWindow();
    auto menu = std::make_shared<CustomMenuView>(Rect{0, 284, 320, 120}, nullptr);
    // Two rows of four match the eight titles and eight icons below; a change to the grid needs
    // both lists changed too. Shared evenly, the 320 x 120 frame gives cells of 80 x 60.
    menu->setRowNum(2);
    menu->setColNum(4);
    menu->setMenuItemsArray(
        {"功能表", "推荐好友", "系统设置", "专家直播", "社区", "自选", "行情", "资讯"});
    std::vector<std::string> icons;
    for (int i = 0; i < 8; ++i) {
        // Cycles through three pictures: items 0, 3 and 6 get the first, 1, 4 and 7 the second, 2
        // and 5 the third.
        icons.push_back(i % 3 == 0 ? "menu_functionList.png"
                : i % 3 == 1       ? "menu_recommand.png"
                                   : "menu_settings.png");
    }
    menu->SetMenuItemsIcnArray(icons);
    window->addSubview(menu);
    measureFullFrames(state, *menu);
}
BENCHMARK(GridFunctionMenuFrame)->Unit(benchmark::kMillisecond);

void TradeMenuFrame(benchmark::State& state)
{
    const auto window = freshWindow();
    auto menu = std::make_shared<WTCustomMenuView>(Rect{0, 375, 320, 60}, nullptr);
    menu->setColNum(4);
    menu->setMenuItemsArray({"买入", "卖出", "撤单", "更多"});
    window->addSubview(menu);
    measureFullFrames(state, *menu);
}
BENCHMARK(TradeMenuFrame)->Unit(benchmark::kMillisecond);

void GroupedToolBarFrame(benchmark::State& state)
{
    const auto window = freshWindow();
    // 445 + 35 = 480, so the bar ends at the window's bottom edge.
    auto bar = std::make_shared<CustomToolBar>(Rect{0, 445, 320, 35}, nullptr);
    describeChartGroups(*bar);
    window->addSubview(bar);
    measureFullFrames(state, *bar);
}
BENCHMARK(GroupedToolBarFrame)->Unit(benchmark::kMillisecond);

void PortraitToolBarFrame(benchmark::State& state)
{
    const auto window = freshWindow();
    const auto bar = portraitBar(*window);
    measureFullFrames(state, *bar);
}
BENCHMARK(PortraitToolBarFrame)->Unit(benchmark::kMillisecond);

void TabStripFrame(benchmark::State& state)
{
    const auto window = freshWindow();
    auto tabs = std::make_shared<CustomTabView>(Rect{0, 100, 320, 30});
    tabs->setTabViewId(1);
    window->addSubview(tabs);
    auto button = std::make_shared<customButton>(Rect{10, 140, 120, 44});
    button->setStrTitle("基本资料");
    window->addSubview(button);
    // Uses measureFrames directly because two views are marked for each frame, while
    // measureFullFrames takes one. The time reported covers the strip and the button together.
    measureFrames(state, [&] {
        tabs->setNeedsDisplay();
        button->setNeedsDisplay();
    });
}
BENCHMARK(TabStripFrame)->Unit(benchmark::kMillisecond);

// The highlight walks the open group's items; the bar is not laid out again.
void ToolBarHighlightMove(benchmark::State& state)
{
    const auto window = freshWindow();
    auto bar = std::make_shared<CustomToolBar>(Rect{0, 445, 320, 35}, nullptr);
    describeChartGroups(*bar);
    window->addSubview(bar);
    int item = 0;
    measureFrames(state, [&] {
        // Goes 1, 2, 3, 0 and round again, so the highlight really changes on every frame and
        // stays within the first group's eight items. Nothing is marked for redraw here, which
        // leaves that to setSelBtnStatus.
        item = (item + 1) % 4;
        bar->setSelBtnStatus(0, item);
    });
}
BENCHMARK(ToolBarHighlightMove)->Unit(benchmark::kMillisecond);

void PortraitToolBarHighlightMove(benchmark::State& state)
{
    const auto window = freshWindow();
    const auto bar = portraitBar(*window);
    int item = 3;
    measureFrames(state, [&] {
        // Starting from 3 the highlight goes 4, 5, 3, so the first timed step already moves it and
        // each later one does too.
        item = item == 5 ? 3 : item + 1;
        bar->setSelBtnStatus(0, item);
    });
}
BENCHMARK(PortraitToolBarHighlightMove)->Unit(benchmark::kMillisecond);

void TabSelectionMove(benchmark::State& state)
{
    const auto window = freshWindow();
    auto tabs = std::make_shared<CustomTabView>(Rect{0, 100, 320, 30});
    window->addSubview(tabs);
    int tab = 0;
    measureFrames(state, [&] {
        // The remainder keeps the index below kTabCount and wraps from the last tab to the first.
        tab = (tab + 1) % CustomTabView::kTabCount;
        tabs->setTabViewId(tab);
        // Unlike the two tool bar moves, this marks the whole strip, so its time includes a redraw
        // of the strip.
        tabs->setNeedsDisplay();
    });
}
BENCHMARK(TabSelectionMove)->Unit(benchmark::kMillisecond);

}  // namespace
