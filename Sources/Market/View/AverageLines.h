#pragma once

#include "Market/Tech/MA_VALUE.h"
#include "Market/Tech/VOL_VALUE.h"
#include "Market/View/KLineWindow.h"
#include "Market/View/SegmentPath.h"
#include "Util/Util.h"

#include <array>
#include <vector>

// The four moving averages over the candles and the four volume averages of the volume pane:
// the same four lines, broken on both sides of a bar whose value reaches or passes an edge of
// the range.
inline std::array<float, 4> averagesOf(const MA_VALUE& r)
{
    return {r.dMA1, r.dMA2, r.dMA3, r.dMA4};
}
inline std::array<float, 4> averagesOf(const VOL_VALUE& r)
{
    return {r.dVol1, r.dVol2, r.dVol3, r.dVol4};
}

struct AxisBand {
    float max, min;
    int32_t top, bottom;

    int32_t rowOf(float value) const
    {
        return static_cast<int32_t>(Util::mappingAsixYValue(
            max, min, value, static_cast<float>(top), static_cast<float>(bottom)));
    }
    bool inside(int32_t row) const { return row > top && row < bottom; }
};

// Adds the window's segments of the four lines; a record missing ends the lines there.
template <typename Record>
void addAverageSegments(std::array<SegmentPath, 4>& lines, const std::vector<Record>& records,
    const KLineWindow& window, int32_t paneLeft, int32_t pitch, const AxisBand& band)
{
    for (SegmentPath& line : lines)
        line.clear();
    for (int32_t k = 1; k < window.drawn; ++k) {
        const auto index = static_cast<size_t>(window.first + k);
        if (index >= records.size())
            break;
        const auto before = averagesOf(records[index - 1]);
        const auto now = averagesOf(records[index]);
        const double x = KLineWindow::centre(window.slotLeft(k, paneLeft, pitch), pitch);
        for (size_t line = 0; line < lines.size(); ++line) {
            const int32_t y0 = band.rowOf(before[line]);
            const int32_t y1 = band.rowOf(now[line]);
            if (band.inside(y0) && band.inside(y1))
                lines[line].addSegment(
                    {x - pitch, static_cast<double>(y0)}, {x, static_cast<double>(y1)});
        }
    }
}

// The 5-bar line in the second line colour, the 30-bar line in the first.
inline void strokeAverageLines(GraphicsContext& context, const std::array<SegmentPath, 4>& lines)
{
    static const std::array<std::optional<Color>, 4> colours = {MA_VALUE::getMa1Color(),
        MA_VALUE::getMa2Color(), MA_VALUE::getMa3Color(), MA_VALUE::getMa4Color()};
    for (size_t line = 0; line < lines.size(); ++line)
        lines[line].stroke(context, colours[line].value_or(Color::white()), true);
}

// The four averages of one record in four cells of `cellWidth` from `origin`, each labelled with
// its bar count and in its line's colour.
void drawAverageLegend(
    const MA_VALUE& averages, Point origin, double cellWidth, double height, int fontSize);
