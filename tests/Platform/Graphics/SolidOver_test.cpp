#include "Graphics/SolidOver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A run blended whole (eight pixels at a time, then one by one) must match each pixel blended
// alone, for every alpha of the colour and every value of a channel under it.
TEST(SolidOverTest, RunsBlendAsSinglePixels)
{
    for (uint32_t alpha = 1; alpha < 255; ++alpha) {
        // A premultiplied colour: each channel at most the alpha.
        const uint32_t color = alpha << 24 | (alpha / 2) << 16 | (alpha / 3) << 8 | alpha;
        std::vector<uint32_t> run(256 + 5);
        for (uint32_t value = 0; value < run.size(); ++value) {
            const uint32_t v = value & 0xff;
            run[value] = v << 24 | (255 - v) << 16 | (v * 7 & 0xff) << 8 | (v ^ 0x5a);
        }
        std::vector<uint32_t> expected(run);
        for (uint32_t& pixel : expected) {
            pixel = SolidOver::blend(color, 0xff, pixel);
        }
        SolidOver::blendRun(color, run.data(), int(run.size()));
        ASSERT_EQ(run, expected) << "alpha " << alpha;
    }
}
