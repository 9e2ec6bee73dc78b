// Scrolling cost at 320 x 480: one frame while a 1,000-row table of text cells scrolls (the
// frames' p50 and p95), and everything a flick redraws from release to rest on the run loop's
// manual clock (total and the worst frame). The goal is under 2 ms a frame.

#include "BenchStats.h"
#include "Foundation/RunLoop.h"
#include "Host/FrameRenderer.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

class Quotes : public UITableViewDataSource, public UITableViewDelegate {
public:
    int numberOfRowsInSection(UITableView&, int) override { return 1000; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("quote");
        if (cell == nullptr) {
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Value1, "quote");
        }
        cell->textLabel()->setText("沪深300 " + std::to_string(600000 + path.row));
        cell->detailTextLabel()->setText(std::to_string(3000 + path.row % 97) + ".25");
        return cell;
    }
};

struct Scene {
    Scene()
    {
        UIApplication::sharedApplication().reset();
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        window->makeKeyAndVisible();
        table->setDataSource(&quotes);
        table->setDelegate(&quotes);
        window->addSubview(table);
        renderer.render();
    }
    ~Scene() { UIApplication::sharedApplication().reset(); }

    double frameMilliseconds()
    {
        return millisecondsOf([this] { renderer.render(); });
    }

    Quotes quotes;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<UITableView> table = std::make_shared<UITableView>(Rect{0, 20, 320, 460});
    FrameRenderer renderer;
};

// 7 points a frame, the pace of a steady drag; at the end it starts again from the top.
void BM_TableScrollFrame(benchmark::State& state)
{
    Scene scene;
    measureDragFrames(state, *scene.table, 40000, [&] { return scene.frameMilliseconds(); });
}
BENCHMARK(BM_TableScrollFrame)->Unit(benchmark::kMillisecond);

// A finger moving 20 points a frame up the screen for 10 frames, lifted, then a frame every
// sixtieth of a second until the table rests.
void BM_FlickRedraw(benchmark::State& state)
{
    Scene scene;
    double worst = 0;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.table->setContentOffset({0, 0});
        scene.renderer.render();
        state.ResumeTiming();
        const auto send = [&](double y, UITouchPhase phase) {
            const UIWindow::Finger finger{0, {160, y}, phase};
            scene.window->sendTouches({&finger, 1});
        };
        send(400, UITouchPhase::Began);
        for (int step = 1; step <= 10; ++step) {
            RunLoop::main().advance(1.0 / 60);
            send(400 - 20 * step, UITouchPhase::Moved);
            worst = std::max(worst, scene.frameMilliseconds());
        }
        send(200, UITouchPhase::Ended);
        int count = 10;
        while (scene.table->isDecelerating()) {
            RunLoop::main().advance(1.0 / 60);
            worst = std::max(worst, scene.frameMilliseconds());
            ++count;
        }
        frames = count;
    }
    state.counters["frames"] = frames;
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_FlickRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
