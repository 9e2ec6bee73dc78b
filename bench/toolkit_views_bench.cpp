// The toolkit's own views at 320 x 480, each in a full frame with every view of the window
// redrawn: the message ticker, the category bar, the single-choice list and the grouped list;
// and one step of the ticker's slide (the label moved, the frame put together again). The goal
// is under 2 ms a frame.

#include "Foundation/Paths.h"
#include "Foundation/RunLoop.h"
#include "Host/FrameRenderer.h"
#include "Market/CustomClasses/ScrollTextView.h"
#include "Market/CustomClasses/ScrollViewToolBar.h"
#include "Market/CustomClasses/SimpleListTableViewC.h"
#include "Market/CustomClasses/UITabelList.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/View/ADView.h"
#include "Market/ViewController/MultipleListTableViewC.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "quote-server/answers/ServiceTextAnswers.h"
#include "support/EngineInternals.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Measures toolkit views drawn in a Scene, which supplies a window, a renderer and a clean set of
// the process-wide singletons. A benchmark builds its Scene first, adds a view to the window
// directly or through showScreen, and usually ends in fullFrames, which marks the whole view tree
// through this function before every render. The ticker's slide is the exception: it moves the
// manual clock and renders without marking anything itself. Because the application, run loop and
// engine are shared, two Scenes must not be alive at once.
void invalidateTree(UIView& view)
{
    view.setNeedsDisplay();
    // Goes down to any depth; a view without subviews ends the recursion.
    for (const auto& subview : view.subviews())
        invalidateTree(*subview);
}

// A window over a fresh engine whose files go to a scratch folder.
struct Scene {
    // The window and the renderer are member initializers, so they exist before this body runs.
    // The window is made key only after the resets, so it is shown in the state they leave behind.
    Scene()
    {
        // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
        // pointer to the literal. The resulting path is copied because the array ends with the
        // constructor.
        char pattern[] = "/tmp/toolkit-bench-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            documents = pattern;
        Paths::setDocumentsDirectory(documents);
        UIApplication::sharedApplication().reset();
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        // Drops an engine left by an earlier benchmark. The next call to Instance() builds a new
        // one, by which time the documents folder is already set.
        DataEngine::destroyInstance();
        window->makeKeyAndVisible();
    }
    ~Scene()
    {
        // Released by hand, since as a member it would otherwise outlive the application reset and
        // the engine's end below. The benchmarks declare their views after the scene, so their own
        // references are already gone.
        window.reset();
        // Tweening is a process-wide switch that BM_TickerAnimationStep turns on; left on, it
        // would carry over into the next benchmark.
        UIViewAnimation::setTweening(false);
        UIApplication::sharedApplication().reset();
        DataEngine::destroyInstance();
        // Comes after the engine is destroyed, so the folder is not removed from under a live
        // engine.
        std::filesystem::remove_all(documents);
    }

    void fullFrames(benchmark::State& state)
    {
        // The first frame is drawn outside the loop, which keeps one-time work out of the timing.
        renderer.render();
        for (auto _ : state) {
            invalidateTree(*window);
            renderer.render();
            benchmark::DoNotOptimize(renderer.surface().pixel(160, 240));
        }
    }

    std::string documents;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    FrameRenderer renderer;
};

// The three texts carry t, s and c, then c alone, then no attributes, so the ticker meets them
// both present and absent.
const char* kMessages =
    "<wml><tlt t=\"0\" s=\"1\" c=\"FFD000\">沪指收涨 1.2%，成交 2,315 亿元</tlt>"
    "<tlt c=\"00FF00\">期指主力合约升水 12 点</tlt><tlt>鸿岳期货提醒您注意风险</tlt></wml>";

std::shared_ptr<ScrollTextView> addTicker(Scene& scene)
{
    // The top edge is 20 + 460 - 112 = 368, so the ticker covers y 368 to 396. The pixel that
    // BM_TickerAnimationStep reads, at y 380, lies inside it.
    auto ticker = std::make_shared<ScrollTextView>(Rect{0, 20 + 460 - 112, 320, 28}, nullptr);
    scene.window->addSubview(ticker);
    scene.renderer.render();
    const std::string document = kMessages;
    // The document must be in the engine before fireScrollWML, which passes no data of its own.
    // Copying from a std::string leaves out the literal's terminating null.
    EngineInternals::serviceTexts(DataEngine::Instance())
        .scrolldata.assign(document.begin(), document.end());
    DataEngine::Instance().observer->fireScrollWML(nullptr);
    return ticker;
}

void BM_TickerFullFrame(benchmark::State& state)
{
    Scene scene;
    auto ticker = addTicker(scene);
    scene.fullFrames(state);
}
BENCHMARK(BM_TickerFullFrame)->Unit(benchmark::kMillisecond);

// A sixtieth of a second of the slide on the clock, then the frame (put together even while the
// label rests between slides, so every step costs what a moving one does).
void BM_TickerAnimationStep(benchmark::State& state)
{
    Scene scene;
    // Switched on before the ticker receives its messages, so that a slide they start is already
    // animated.
    UIViewAnimation::setTweening(true);
    auto ticker = addTicker(scene);
    for (auto _ : state) {
        RunLoop::main().advance(1.0 / 60);
        scene.renderer.render(true);
        benchmark::DoNotOptimize(scene.renderer.surface().pixel(160, 380));
    }
}
BENCHMARK(BM_TickerAnimationStep)->Unit(benchmark::kMillisecond);

void BM_CategoryBarFullFrame(benchmark::State& state)
{
    Scene scene;
    auto bar = std::make_shared<ScrollViewToolBar>(Rect{0, 64, 320, 31}, nullptr);
    bar->setBtn1Hidden(true);
    bar->setBtn2Hidden(true);
    bar->setItemWidthInBar(65);
    // Nine items at 65 points need 585, well over the bar's 320, so they cannot all be in view at
    // once.
    bar->setScrollBarItems({"沪深A股", "上证A股", "深证A股", "中小板", "创业板", "上证B股",
        "深证B股", "沪深基金", "港股"});
    bar->setScrollBarFrame();
    bar->setHighlightSelectedItem(2);
    scene.window->addSubview(bar);
    scene.fullFrames(state);
}
BENCHMARK(BM_CategoryBarFullFrame)->Unit(benchmark::kMillisecond);

void showScreen(Scene& scene, const std::shared_ptr<UIViewController>& screen)
{
    auto nav = std::make_shared<UINavigationController>(screen);
    scene.window->setRootViewController(nav);
    // Lets work scheduled by showing the screen run on the manual clock, before any frame is
    // timed.
    RunLoop::main().advance(1);
}

void BM_SingleChoiceListFullFrame(benchmark::State& state)
{
    Scene scene;
    auto list = std::make_shared<SimpleListTableViewC>("设置");
    list->setViewType(6);
    for (const char* title :
        {"从不", "30秒", "1分钟", "2分钟", "5分钟", "10分钟", "30分钟", "1小时"})
        list->addTableItem(std::string(title), "");
    showScreen(scene, list);
    // The row is looked up by its title, so the text must match one of those added above.
    list->setSelpos(*list, list->getCellObj("5分钟"));
    scene.fullFrames(state);
}
BENCHMARK(BM_SingleChoiceListFullFrame)->Unit(benchmark::kMillisecond);

void BM_MultipleChoiceListFullFrame(benchmark::State& state)
{
    Scene scene;
    auto list = std::make_shared<MultipleListTableViewC>("设置");
    list->setViewType(1);
    for (const char* title : {"锐拓1号短信提示", "锐拓2号短信提示", "新股能量池短信提示"})
        list->addTableItem(std::string(title), "");
    showScreen(scene, list);
    // Two of the three rows are named, by titles that must match those added above; the middle one
    // is left out.
    list->setSelState({{"锐拓1号短信提示", 1}, {"新股能量池短信提示", 1}});
    scene.fullFrames(state);
}
BENCHMARK(BM_MultipleChoiceListFullFrame)->Unit(benchmark::kMillisecond);

void BM_AdvertisementFullFrame(benchmark::State& state)
{
    Scene scene;
    // The picture is stored before the view is created, so it is there from the view's first
    // moment. At 280 x 360 it is smaller than the window.
    EngineInternals::serviceTexts(DataEngine::Instance()).login_image = advertisementPng(280, 360);
    scene.window->addSubview(std::make_shared<ADView>(scene.window->bounds(), nullptr));
    scene.fullFrames(state);
}
BENCHMARK(BM_AdvertisementFullFrame)->Unit(benchmark::kMillisecond);

void BM_GroupedListFullFrame(benchmark::State& state)
{
    Scene scene;
    auto list = std::make_shared<UITabelList>("帐户信息");
    const char* user[][2] = {{"用户名:", "hy8801"}, {"手机号:", "13800138000"},
        {"用户积分:", "120"}, {"用户等级:", "2"}};
    for (const auto& row : user)
        list->addTableItem2(std::string(row[0]), row[1], "用户信息");
    const char* rights[][2] = {
        {"Level-2行情", "2026-12-31 有效"}, {"资金流向", "已过期"}, {"个股诊断", "未开通"}};
    // The last argument is the same for every row of a loop, which gives one group of four rows
    // and one of three.
    for (const auto& row : rights)
        list->addTableItem2(std::string(row[0]), row[1], "用户权限");
    showScreen(scene, list);
    scene.fullFrames(state);
}
BENCHMARK(BM_GroupedListFullFrame)->Unit(benchmark::kMillisecond);

}  // namespace
