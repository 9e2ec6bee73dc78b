// The tour counts a chart shown only when its picture shows the chart's data line: a picture of
// grid lines alone, or of lines in another colour, or of the line outside the chart, shows none.

#include "Graphics/CairoContext.h"
#include "Graphics/Surface.h"
#include "screen-tour/DrawnLine.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const Color kLine = Color::white();
const Color kGrid{0.196f, 0.196f, 0.196f, 1};
const Color kAverage{1, 1, 0, 1};
const Rect kChartArea{10, 10, 60, 40};

struct Case {
    const char* what;
    std::optional<Color> drawn;  // none: grid lines only
    Point from, to;              // the drawn line's ends
    bool shown;
};

TEST(DrawnLine, ShowsOnlyALineOfTheColourInsideTheArea)
{
    const Case cases[] = {
        {"a slanted line of the colour", kLine, {12, 40}, {68, 15}, true},
        {"a level line of the colour between two rows of pixels", kLine, {12, 20}, {68, 20}, true},
        {"grid lines alone", std::nullopt, {}, {}, false},
        {"a line of another colour", kAverage, {12, 40}, {68, 15}, false},
        {"a line of the colour outside the area", kLine, {75, 5}, {95, 55}, false},
    };
    for (const Case& c : cases) {
        Surface picture(100, 60);
        CairoContext context(picture);
        context.setFillColor(Color::black());
        context.fillRect({0, 0, 100, 60});
        context.setLineWidth(1);
        context.setStrokeColor(kGrid);
        for (double y : {10.5, 30.5, 49.5}) {
            context.moveTo({kChartArea.x, y});
            context.addLineTo({kChartArea.x + kChartArea.width, y});
        }
        context.strokePath();
        if (c.drawn) {
            context.setStrokeColor(*c.drawn);
            context.moveTo(c.from);
            context.addLineTo(c.to);
            context.strokePath();
        }
        EXPECT_EQ(showsLineIn(picture, kChartArea, kLine), c.shown) << c.what;
    }
}

}  // namespace
