#include "Graphics/CachedLayer.h"
#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"

#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kWidth = 70, kHeight = 40;
constexpr Color kGrey{0.4, 0.4, 0.4, 1};
constexpr Color kTeal{0.1, 0.6, 0.5, 1};

// The marks of a chart's frame, by every way the context draws them: a rectangle on the
// half-pixel grid, a solid rule between pixels, a dashed rule, a slanted line and a text.
struct Marks {
    Color color = kGrey;
    double ruleY = 20.3;
    std::string text = "9.80";
};

void drawMarks(GraphicsContext& context, const Marks& marks)
{
    const double dash[] = {2, 2};
    context.saveGState();
    context.setStrokeColor(marks.color);
    context.strokeRect({0.5, 0.5, 60, 30});
    context.beginPath();
    context.moveTo({3, marks.ruleY});
    context.addLineTo({55, marks.ruleY});
    context.strokePath();
    context.setLineDash(0, dash);
    context.beginPath();
    context.moveTo({2.6, 10});
    context.addLineTo({58, 10});
    context.strokePath();
    context.setLineDash(0, {});
    context.beginPath();
    context.moveTo({4, 28});
    context.addLineTo({40, 14.5});
    context.strokePath();
    context.setFillColor(marks.color);
    context.drawText(
        marks.text, {30, 18, 30, 14}, Font::system(11), TextAlignment::Right, LineBreakMode::Clip);
    context.restoreGState();
}

// How a frame's tile is set up before the layer is drawn.
struct Setup {
    Point shift{0, 0};
    Rect clip{0, 0, kWidth, kHeight};
    bool cleared = true;   // else the tile keeps a translucent wash
    double lineWidth = 1;  // left by drawing before the layer
};

// One frame: the tile drawn through the layer and drawn straight must be the same, and the
// layer's marks are drawn again only when the drawing may not be put back as it was.
struct Frame {
    const char* name;
    Setup setup;
    Marks marks;
    bool drawnAgain;
};

void prepare(Surface& surface, CairoContext& context, const Setup& setup)
{
    paintOpaque(surface, 0.9, 0.2, 0.1);
    if (setup.cleared) {
        context.clear();
    } else {
        cairo_t* cr = cairo_create(surface.cairoSurface());
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0.1, 0.3, 0.8, 0.4);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    context.translate(setup.shift.x, setup.shift.y);
    context.clipToRect(setup.clip);
    context.setLineWidth(setup.lineWidth);
}

// A mark drawn over the layer, which blends with its pixels.
void drawOver(GraphicsContext& context)
{
    context.setStrokeColor({1, 1, 1, 0.5});
    context.beginPath();
    context.moveTo({2, 5});
    context.addLineTo({62, 33});
    context.strokePath();
}

TEST(CachedLayerTest, LeavesThePixelsDrawingLeavesAndDrawsAgainOnlyWhatChanged)
{
    // clang-format off
    const Frame frames[] = {
        {"first",                  {},                                            {},                      true},
        {"same again",             {},                                            {},                      false},
        {"colour",                 {},                                            {.color = kTeal},        true},
        {"same again in colour",   {},                                            {.color = kTeal},        false},
        {"rule moved",             {},                                            {.ruleY = 24.6},         true},
        {"text changed",           {},                                            {.text = "10.00"},       true},
        {"tile shifted",           {.shift = {-3, 2}},                            {.text = "10.00"},       true},
        {"clip narrowed",          {.shift = {-3, 2}, .clip = {0, 0, 40, 25}},    {.text = "10.00"},       true},
        {"same clip again",        {.shift = {-3, 2}, .clip = {0, 0, 40, 25}},    {.text = "10.00"},       false},
        {"over earlier pixels",    {.shift = {-3, 2}, .clip = {0, 0, 40, 25}, .cleared = false},
                                                                                  {.text = "10.00"},       true},
        {"line width left set",    {.shift = {-3, 2}, .clip = {0, 0, 40, 25}, .lineWidth = 2},
                                                                                  {.text = "10.00"},       true},
        {"back to the clear tile", {.shift = {-3, 2}, .clip = {0, 0, 40, 25}},    {.text = "10.00"},       false},
    };
    // clang-format on
    CachedLayer layer;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        Surface expected(kWidth, kHeight);
        {
            CairoContext context(expected);
            prepare(expected, context, frame.setup);
            drawMarks(context, frame.marks);
            drawOver(context);
        }
        Surface actual(kWidth, kHeight);
        SavePictureOnFailure saver(actual);
        int drawn = 0;
        {
            CairoContext context(actual);
            prepare(actual, context, frame.setup);
            context.drawLayer(layer, [&](GraphicsContext& into) {
                drawn += dynamic_cast<CairoContext*>(&into) != nullptr;
                drawMarks(into, frame.marks);
            });
            drawOver(context);
        }
        EXPECT_EQ(differentPixels(expected, actual), 0);
        EXPECT_EQ(drawn > 0, frame.drawnAgain);
    }
}

// The drawing recorded is the drawing made, whichever context records it.
TEST(CachedLayerTest, ARecordingContextSeesTheLayersOperations)
{
    RecordingContext straight;
    drawMarks(straight, {});
    RecordingContext layered;
    CachedLayer layer;
    layered.drawLayer(layer, [](GraphicsContext& into) { drawMarks(into, {}); });
    EXPECT_EQ(layered.operations(), straight.operations());
}

}  // namespace
