// The cost of one chart frame on the graphics layer: a 150-bar candlestick-like set of
// rectangles and wicks, a price line, grid lines and 40 short labels in a 320x480 surface.

#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

// Measures the Cairo drawing layer by itself, with no views or windows involved. Both benchmarks
// create a 320 x 480 surface and its context once and then repeat the same drawing in the timed
// loop. drawFrame paints from back to front: background, grid, candles, price line, labels. Shapes
// come from sines of the bar index, so every pass does identical work. Each pass ends in a flush,
// so pending drawing is counted in the pass that issued it.
constexpr Color kBackground{0, 0, 0, 1};
constexpr Color kRise{1, 0, 0, 1};
constexpr Color kFall{0, 1, 1, 1};
constexpr Color kGrid{0.196f, 0.196f, 0.196f, 1};
constexpr Color kText{1, 1, 0.32f, 1};

void drawFrame(GraphicsContext& context)
{
    context.setFillColor(kBackground);
    context.fillRect({0, 0, 320, 480});

    const double dash[] = {2, 3};
    // The saved state confines the dash pattern to the grid; without the restore, the wicks and
    // the price line would be dashed as well.
    context.saveGState();
    context.setStrokeColor(kGrid);
    context.setLineDash(0, dash);
    // Seven lines, from y = 50.5 to 353.5, are gathered into one path and stroked once.
    for (int row = 1; row < 8; ++row) {
        context.moveTo({0, row * 50.5});
        context.addLineTo({320, row * 50.5});
    }
    context.strokePath();
    context.restoreGState();

    for (int bar = 0; bar < 150; ++bar) {
        const double x = 10 + bar * 2.0;
        const double open = 200 + 60 * std::sin(bar * 0.13);
        const double close = 200 + 60 * std::sin(bar * 0.13 + 0.2);
        // y grows downwards, so a close with the smaller y is the higher price. Bar 0 opens at 200
        // and closes near 211.9, so it counts as a fall.
        const bool rise = close < open;
        const Color color = rise ? kRise : kFall;
        context.setStrokeColor(color);
        // x is a whole number, so adding 0.5 centres the wick on a pixel column. The wick reaches
        // 8 beyond each end of the body.
        context.moveTo({x + 0.5, std::min(open, close) - 8});
        context.addLineTo({x + 0.5, std::max(open, close) + 8});
        context.strokePath();
        context.setFillColor(color);
        // The extra 1 keeps a bar visible when open and close meet.
        context.fillRect({x, std::min(open, close), 1.5, std::fabs(open - close) + 1});
    }

    context.setStrokeColor(kText);
    context.moveTo({10, 380});
    // Starts at 1 because the moveTo above is already bar 0, where the sine is 0 and y is 380.
    for (int bar = 1; bar < 150; ++bar) {
        context.addLineTo({10 + bar * 2.0, 380 + 30 * std::sin(bar * 0.07)});
    }
    context.strokePath();

    context.setFillColor(kText);
    const Font font = Font::system(12);
    for (int label = 0; label < 40; ++label) {
        const std::string text =
            label % 4 == 0 ? "成交量" : std::to_string(3000 + label * 17) + ".25";
        // The remainder picks one of four columns and the whole-number division the row: label 13
        // reads 3221.25 and lands at x = 80, y = 138. The last row ends at 430, inside the
        // surface.
        context.drawText(text, {double(label % 4) * 80, double(label / 4) * 46, 78, 16}, font,
            TextAlignment::Right, LineBreakMode::WordWrap);
    }
    context.flush();
}

void BM_ChartFrame(benchmark::State& state)
{
    Surface surface(320, 480);
    CairoContext context(surface);
    for (auto _ : state) {
        drawFrame(context);
    }
}
BENCHMARK(BM_ChartFrame)->Unit(benchmark::kMicrosecond);

// Eight anti-aliased average lines of 100 bars three pixels apart, as a K-line chart's two
// panes draw them: gentle lines over the candles, steep ones over the volume bars.
void BM_ThinAverageLines(benchmark::State& state)
{
    Surface surface(320, 480);
    CairoContext context(surface);
    for (auto _ : state) {
        for (int line = 0; line < 8; ++line) {
            const bool steep = line >= 4;
            const double middle = steep ? 400 : 150;
            const double swing = steep ? 25 : 60;
            context.setStrokeColor(line % 2 == 0 ? kRise : kText);
            context.moveTo({20, middle});
            for (int bar = 1; bar < 100; ++bar) {
                const double wave =
                    steep ? std::sin(bar * 0.9 + line) : std::sin(bar * 0.11 + line * 0.4);
                // Rounding puts every point on a whole y, while the slanted segments between the
                // points still need anti-aliasing.
                context.addLineTo({20 + bar * 3.0, std::round(middle + swing * wave)});
            }
            context.strokePath();
        }
        context.flush();
    }
}
BENCHMARK(BM_ThinAverageLines)->Unit(benchmark::kMicrosecond);

}  // namespace
