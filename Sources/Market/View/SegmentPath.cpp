/*
 * Records moves, lines and rectangles as steps, then replays them into a fresh context path that
 * is stroked or filled once. Neither call empties the buffer, so one shape can be both filled and
 * stroked before clear.
 */
#include "Market/View/SegmentPath.h"

void SegmentPath::addSegment(Point from, Point to)
{
    // Segments (0,0)-(10,5) and (10,5)-(20,0) need one move and two lines. A rectangle's step
    // holds its corner, not a line's end, so a new move must follow it.
    if (steps_.empty() || steps_.back().kind == Kind::Rect || !(steps_.back().point == from))
        steps_.push_back({Kind::Move, from, {}});
    steps_.push_back({Kind::Line, to, {}});
}

void SegmentPath::addRect(const Rect& rect)
{
    steps_.push_back({Kind::Rect, {rect.x, rect.y}, {rect.width, rect.height}});
}

void SegmentPath::addTo(GraphicsContext& context) const
{
    context.beginPath();
    for (const Step& step : steps_) {
        switch (step.kind) {
        case Kind::Move: context.moveTo(step.point); break;
        case Kind::Line: context.addLineTo(step.point); break;
        case Kind::Rect:
            context.addRect({step.point.x, step.point.y, step.size.width, step.size.height});
            break;
        }
    }
}

void SegmentPath::stroke(
    GraphicsContext& context, const Color& color, bool antialias, double width) const
{
    if (steps_.empty())
        return;
    // Saving the state keeps colour, width and antialiasing from leaking into later drawing.
    context.saveGState();
    context.setShouldAntialias(antialias);
    context.setStrokeColor(color);
    context.setLineWidth(width);
    addTo(context);
    context.strokePath();
    context.restoreGState();
}

void SegmentPath::fill(GraphicsContext& context, const Color& color) const
{
    if (steps_.empty())
        return;
    context.saveGState();
    context.setFillColor(color);
    addTo(context);
    context.fillPath();
    context.restoreGState();
}
