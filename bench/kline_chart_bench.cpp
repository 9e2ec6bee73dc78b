// The stock K-line chart in a 320x480 window over 150 day bars with their indicators: a full
// frame (candles, four averages, the volume pane with its averages, grid, labels), a frame
// after scrolling by one bar, and a full frame of each other indicator pane. Goals: a full
// frame and a one-bar scroll under 0.3 ms each. Then, each from input to drawn frame: a cursor
// drag (goal under 0.3 ms a move: the cross is an overlay, the chart is not drawn again), a
// pinch zoom step, and a history page-in of 150 older bars with the indicators rebuilt. Run with --benchmark_repetitions to read the
// min and the median.

#include "BenchStats.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"
#include "FullFrame.h"

#include "Foundation/Log.h"
#include "Foundation/Paths.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/View/KLineView.h"
#include "quote-server/SampleBars.h"
#include "UIKit/UIWindow.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The chart registers with the engine, so each run has one over a scratch documents folder.
class ChartScene {
public:
    explicit ChartScene(int32_t tech)
    {
        char pattern[] = "/tmp/kline-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        Paths::setDocumentsDirectory(dir_);
        Log::setSinkForTesting([](std::string_view) {});
        EngineInternals::kline(DataEngine::Instance()).stk_kline = sampleBars(150);
        chart = std::make_shared<KLineView>(Rect{0, 0, 320, 480}, nullptr);
        frame.window->addSubview(chart);
        chart->switchKtech(tech);
        chart->responseKline(nullptr);
    }
    ~ChartScene()
    {
        frame.window->subviews().front()->removeFromSuperview();
        chart.reset();
        DataEngine::destroyInstance();
        std::filesystem::remove_all(dir_);
    }
    ChartScene(const ChartScene&) = delete;
    ChartScene& operator=(const ChartScene&) = delete;

    FrameWindow frame;
    std::shared_ptr<KLineView> chart;

private:
    std::string dir_;
};

void BM_KLineFullFrame(benchmark::State& state)
{
    ChartScene scene(static_cast<int32_t>(state.range(0)));
    measureFullFrames(state, *scene.frame.window);
}
BENCHMARK(BM_KLineFullFrame)->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);

// Back and forth by one bar: the window and range are worked out again, then the frame drawn.
void BM_KLineScrollOneBar(benchmark::State& state)
{
    ChartScene scene(1);
    FrameRenderer renderer;
    renderer.render();
    int32_t offset = 0;
    for (auto _ : state) {
        offset = 1 - offset;
        scene.chart->setWindow(offset, 1);
        renderer.render();
        benchmark::DoNotOptimize(renderer.surface().pixel(160, 240));
    }
}
BENCHMARK(BM_KLineScrollOneBar)->Unit(benchmark::kMicrosecond);

void sendFinger(UIWindow& window, Point at, UITouchPhase phase)
{
    const std::array<UIWindow::Finger, 1> finger = {UIWindow::Finger{0, at, phase}};
    window.sendTouches(finger);
}

// A finger held on the price pane moves to and fro over 100 bars; each move is rendered.
void BM_KLineCursorDrag(benchmark::State& state)
{
    ChartScene scene(1);
    FrameRenderer renderer;
    renderer.render();
    const double left = scene.chart->rtKLine().x + 1;
    sendFinger(*scene.frame.window, {left, 100}, UITouchPhase::Began);
    int move = 0;
    for (auto _ : state) {
        move = (move + 1) % 100;
        sendFinger(*scene.frame.window, {left + 3.0 * move, 100}, UITouchPhase::Moved);
        renderer.render();
        benchmark::DoNotOptimize(renderer.surface().pixel(160, 240));
    }
    sendFinger(*scene.frame.window, {left, 100}, UITouchPhase::Ended);
}
BENCHMARK(BM_KLineCursorDrag)->Unit(benchmark::kMicrosecond);

// In and out by one candle width, as a pinch does.
void BM_KLinePinchZoomStep(benchmark::State& state)
{
    ChartScene scene(1);
    FrameRenderer renderer;
    renderer.render();
    bool in = true;
    for (auto _ : state) {
        if (in)
            scene.chart->zoomInKLine();
        else
            scene.chart->zoomOutKLine();
        in = !in;
        renderer.render();
        benchmark::DoNotOptimize(renderer.surface().pixel(160, 240));
    }
}
BENCHMARK(BM_KLinePinchZoomStep)->Unit(benchmark::kMicrosecond);

// 150 older bars arrive in front of the 150 held (the merged array is made beforehand, as the
// engine makes it before the chart hears of it): indicators rebuilt, window worked out, drawn.
// Iterations alternate with going back to the 150 held, a rebuild over fewer bars.
void BM_KLineHistoryPageIn(benchmark::State& state)
{
    ChartScene scene(1);
    FrameRenderer renderer;
    const auto held = sampleBars(150);
    const auto merged = sampleBars(300);
    bool paged = false;
    for (auto _ : state) {
        EngineInternals::kline(DataEngine::Instance()).stk_kline = paged ? held : merged;
        paged = !paged;
        scene.chart->responseKline(nullptr);
        renderer.render();
        benchmark::DoNotOptimize(renderer.surface().pixel(160, 240));
    }
}
BENCHMARK(BM_KLineHistoryPageIn)->Unit(benchmark::kMicrosecond);

}  // namespace
