// The cost of one full redraw of a 320x480 window: 40 views drawing a line of text each and 200
// coloured rectangles, every view invalidated, then the frame put together.

#include "Graphics/GraphicsContext.h"
#include "Host/FrameRenderer.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A cell of right-aligned text that keeps its own copy of the string and draws it afresh on every
// drawRect. The text is placed in the rect handed in, not in the bounds, so the alignment relies
// on whole views being invalidated.
class TextView : public UIView {
public:
    TextView(const Rect& frame, std::string text)
        : UIView(frame)
        , text_(std::move(text))
    {
    }
    void drawRect(const Rect& rect) override
    {
        GraphicsContext* context = GraphicsContext::current();
        context->setFillColor({1, 1, 0.32f, 1});
        context->drawText(
            text_, rect, Font::system(14), TextAlignment::Right, LineBreakMode::TailTruncation);
    }

private:
    std::string text_;
};

void BM_FullWindowRedraw(benchmark::State& state)
{
    // Starts from a clean application, so no window of an earlier benchmark is drawn too.
    UIApplication::sharedApplication().reset();
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    window->setBackgroundColor(Color::black());
    std::vector<std::shared_ptr<UIView>> views;
    // Ten boxes a row, 2 apart: i = 57 lands at x = 224, y = 135. The last row ends at 478, inside
    // the window.
    for (int i = 0; i < 200; ++i) {
        auto box =
            std::make_shared<UIView>(Rect{double(i % 10) * 32, 20 + double(i / 10) * 23, 30, 21});
        box->setBackgroundColor({float(i % 7) / 7, 0.2f, float(i % 5) / 5, 1});
        window->addSubview(box);
        views.push_back(box);
    }
    // Four labels a row over the boxes, a label row for every two box rows. The first column is
    // Chinese, the rest numbers: i = 5 reads 3085.25.
    for (int i = 0; i < 40; ++i) {
        const std::string text = i % 4 == 0 ? "成交量" : std::to_string(3000 + i * 17) + ".25";
        auto label = std::make_shared<TextView>(
            Rect{double(i % 4) * 80, 20 + double(i / 4) * 46, 78, 20}, text);
        window->addSubview(label);
        views.push_back(label);
    }
    window->makeKeyAndVisible();
    FrameRenderer renderer;
    for (auto _ : state) {
        for (const auto& view : views) {
            // Without this a later pass would have no changed view to draw.
            view->setNeedsDisplay();
        }
        renderer.render();
        benchmark::DoNotOptimize(renderer.surface().pixel(160, 240));
    }
    UIApplication::sharedApplication().reset();
}
BENCHMARK(BM_FullWindowRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
