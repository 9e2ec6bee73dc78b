/*
 * Drives a RecordingContext with drawing calls and reads back the operations it kept, checking
 * their order and the colour, rectangle, points and text attributes they carry. The colour current
 * when something is painted travels with that operation, so fills can be checked one by one after
 * the colour has changed. A second test compares the size drawText returns with that of a
 * TextLayout built from the same arguments.
 */
#include "Graphics/RecordingContext.h"
#include "Graphics/TextLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = RecordingContext::Kind;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

std::vector<Kind> kinds(const RecordingContext& context)
{
    std::vector<Kind> found;
    for (const auto& operation : context.operations()) {
        found.push_back(operation.kind);
    }
    return found;
}

TEST(RecordingContext, RecordsOperationsInOrderWithTheColourTheyPaint)
{
    RecordingContext context;
    context.setFillColor(kRed);
    context.setStrokeColor(kBlue);
    context.saveGState();
    // Blue lasts just until the restore, so the second fillRect has to come out red: a restore
    // must bring the fill colour back as well as being recorded.
    context.setFillColor(kBlue);
    context.fillRect({1, 2, 3, 4});
    context.restoreGState();
    context.fillRect({5, 6, 7, 8});
    context.moveTo({0, 0});
    context.addQuadCurveTo({1, 1}, {2, 0});
    context.strokePath();
    context.drawText("今日", {0, 20, 100, 20}, Font::system(16), TextAlignment::Center,
        LineBreakMode::MiddleTruncation);

    // Eleven calls give eight operations, as the three colour setters leave no entry.
    EXPECT_EQ(kinds(context),
        (std::vector{Kind::Save, Kind::FillRect, Kind::Restore, Kind::FillRect, Kind::MoveTo,
            Kind::QuadCurveTo, Kind::StrokePath, Kind::Text}));
    const auto fills = context.operations(Kind::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, kBlue);
    EXPECT_EQ(fills[0].rect, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(fills[1].color, kRed);
    EXPECT_EQ(
        context.operations(Kind::QuadCurveTo)[0].points, (std::vector<Point>{{1, 1}, {2, 0}}));
    EXPECT_EQ(context.operations(Kind::StrokePath)[0].color, kBlue);

    const auto text = context.operations(Kind::Text).at(0);
    // Text takes the fill colour, red again after the restore, not the blue stroke colour.
    EXPECT_EQ(text.color, kRed);
    EXPECT_EQ(text.rect, (Rect{0, 20, 100, 20}));
    EXPECT_EQ(text.font, Font::system(16));
    EXPECT_EQ(text.alignment, TextAlignment::Center);
    EXPECT_EQ(text.lineBreakMode, LineBreakMode::MiddleTruncation);
    EXPECT_EQ(context.texts(), std::vector<std::string>{"今日"});
}

TEST(RecordingContext, TextReportsTheSizeItWouldTake)
{
    RecordingContext context;
    const Size size = context.drawText("SH600000", {0, 0, 300, 40}, Font::system(16),
        TextAlignment::Left, LineBreakMode::WordWrap);
    const TextLayout layout(
        "SH600000", Font::system(16), {300, 40}, TextAlignment::Left, LineBreakMode::WordWrap);
    EXPECT_EQ(size, layout.size());
    EXPECT_GT(size.width, 0);
}

}  // namespace
