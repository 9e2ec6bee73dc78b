#include "Graphics/TextLayoutCache.h"

#include <gtest/gtest.h>

namespace {

// A text drawn again with everything the same gets the layout made the first time; a change in
// any part of what is laid out gets a layout of its own, showing that change.
TEST(TextLayoutCache, KeepsOneLayoutForEachTextFontBoxAndMode)
{
    TextLayoutCache& cache = TextLayoutCache::forThisThread();
    const Font font("Helvetica", 12);
    const Size box{100, 20};
    const TextLayout& first =
        cache.layout("10.00", font, box, TextAlignment::Left, LineBreakMode::Clip);
    EXPECT_EQ(&cache.layout("10.00", font, box, TextAlignment::Left, LineBreakMode::Clip), &first);

    const TextLayout* others[] = {
        &cache.layout("9.80", font, box, TextAlignment::Left, LineBreakMode::Clip),
        &cache.layout("10.00", font.withSize(20), box, TextAlignment::Left, LineBreakMode::Clip),
        &cache.layout(
            "10.00", Font("Helvetica-Bold", 12), box, TextAlignment::Left, LineBreakMode::Clip),
        &cache.layout("10.00", font, Size{20, 20}, TextAlignment::Left, LineBreakMode::Clip),
        &cache.layout("10.00", font, box, TextAlignment::Right, LineBreakMode::Clip),
        &cache.layout(
            "10.00", font, Size{20, 20}, TextAlignment::Left, LineBreakMode::TailTruncation),
    };
    for (const TextLayout* other : others)
        EXPECT_NE(other, &first);
    EXPECT_EQ(others[0]->visibleText(), "9.80");
    EXPECT_GT(others[1]->size().height, first.size().height);
    EXPECT_NE(others[5]->visibleText(), others[3]->visibleText());
}

}  // namespace
