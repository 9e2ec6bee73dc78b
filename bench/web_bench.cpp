// The page view's costs on a 30-item news list (Chinese headlines, dates floated right): loading
// it from bytes, laying it out and drawing it into 320 x 349; and one frame of scrolling the
// laid-out page by a screen. Goal: a scroll frame under 2 ms. Read the medians (p50).

#include "Foundation/FileIO.h"
#include "Foundation/RunLoop.h"
#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"
#include "Host/FrameRenderer.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "Web/UIWebView.h"
#include "Web/WebDocument.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr Size kView{320, 349};

std::string newsList()
{
    return FileIO::read(std::string(HONGYUE_PAGES_DIR) + "/wap/news/news/gaoduan/index_qh.html")
        .value_or("");
}

void BM_LoadLayoutDrawNewsList(benchmark::State& state)
{
    const std::string html = newsList();
    Surface surface(int(kView.width), int(kView.height));
    for (auto _ : state) {
        WebDocument document(
            html, "http://127.0.0.1:12380/wap/news/news/gaoduan/index_qh.html", kView);
        document.layout(kView);
        CairoContext context(surface);
        document.draw(context, {0, 0, kView.width, kView.height});
        benchmark::DoNotOptimize(surface.pixel(10, 10));
    }
}
BENCHMARK(BM_LoadLayoutDrawNewsList)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

void BM_ScrollNewsListOneScreen(benchmark::State& state)
{
    RunLoop::main().reset(RunLoop::ClockKind::Manual);
    UIApplication::sharedApplication().reset();
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    auto webView = std::make_shared<UIWebView>(Rect{0, 20, kView.width, kView.height});
    window->addSubview(webView);
    window->makeKeyAndVisible();
    webView->loadHTMLString(newsList(), "http://127.0.0.1:12380/wap/news/news/gaoduan/");
    RunLoop::main().runPending();
    FrameRenderer renderer;
    renderer.render();
    bool down = true;
    for (auto _ : state) {
        webView->scrollView().setContentOffset({0, down ? kView.height : 0});
        down = !down;
        renderer.render();
        benchmark::DoNotOptimize(renderer.surface().pixel(160, 240));
    }
    webView.reset();
    window.reset();
    UIApplication::sharedApplication().reset();
}
BENCHMARK(BM_ScrollNewsListOneScreen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace
