/*
 * Each drawing call becomes one entry appended to operations_, filled in through the reference
 * record() returns. The current fill and stroke colours live in state_ and are copied into each
 * fill, stroke and text entry as it is made, so a later colour change leaves earlier entries
 * alone. Saves and restores are recorded and also move state_ through the saved_ stack. Only
 * drawText() works anything out: it asks the thread's layout cache for a size.
 */
#include "Graphics/RecordingContext.h"

#include "Graphics/TextLayoutCache.h"

// The reference points into operations_ and holds only until the next record(), which may move the
// entries as the vector grows. Callers therefore finish one entry before they start another.
RecordingContext::Operation& RecordingContext::record(Kind kind)
{
    Operation& operation = operations_.emplace_back();
    operation.kind = kind;
    return operation;
}

void RecordingContext::saveGState()
{
    record(Kind::Save);
    // Only the two colours are saved. Line width, dash and transforms exist here as recorded
    // entries, with no current value to bring back.
    saved_.push_back(state_);
}

void RecordingContext::restoreGState()
{
    record(Kind::Restore);
    // A restore without a matching save is still recorded, but the colours stay as they are.
    if (saved_.empty()) {
        return;
    }
    state_ = saved_.back();
    saved_.pop_back();
}

void RecordingContext::setLineWidth(double width)
{
    record(Kind::SetLineWidth).values = {width};
}

void RecordingContext::setLineDash(double phase, std::span<const double> lengths)
{
    Operation& operation = record(Kind::SetLineDash);
    operation.values = {phase};
    // The phase stays in front: phase 1 with lengths 4 and 2 gives values 1, 4, 2, and no lengths
    // leaves the phase alone.
    operation.values.insert(operation.values.end(), lengths.begin(), lengths.end());
}

void RecordingContext::setShouldAntialias(bool antialias)
{
    record(Kind::SetAntialias).flag = antialias;
}

void RecordingContext::moveTo(Point point)
{
    record(Kind::MoveTo).points = {point};
}

void RecordingContext::addLineTo(Point point)
{
    record(Kind::LineTo).points = {point};
}

void RecordingContext::addQuadCurveTo(Point control, Point end)
{
    record(Kind::QuadCurveTo).points = {control, end};
}

void RecordingContext::addArc(
    Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    Operation& operation = record(Kind::Arc);
    operation.points = {center};
    operation.values = {radius, startAngle, endAngle};
    operation.flag = clockwise;
}

void RecordingContext::addArcToPoint(Point corner, Point end, double radius)
{
    Operation& operation = record(Kind::ArcToPoint);
    operation.points = {corner, end};
    operation.values = {radius};
}

void RecordingContext::addRect(const Rect& rect)
{
    record(Kind::AddRect).rect = rect;
}

void RecordingContext::fillPath()
{
    record(Kind::FillPath).color = state_.fill;
}

void RecordingContext::strokePath()
{
    record(Kind::StrokePath).color = state_.stroke;
}

void RecordingContext::fillRect(const Rect& rect)
{
    Operation& operation = record(Kind::FillRect);
    operation.color = state_.fill;
    operation.rect = rect;
}

void RecordingContext::strokeRect(const Rect& rect)
{
    Operation& operation = record(Kind::StrokeRect);
    operation.color = state_.stroke;
    operation.rect = rect;
}

void RecordingContext::clipToRect(const Rect& rect)
{
    record(Kind::ClipToRect).rect = rect;
}

void RecordingContext::drawLinearGradient(std::span<const Color> colors, Point start, Point end)
{
    Operation& operation = record(Kind::LinearGradient);
    operation.colors.assign(colors.begin(), colors.end());
    operation.points = {start, end};
}

void RecordingContext::translate(double tx, double ty)
{
    record(Kind::Translate).values = {tx, ty};
}

void RecordingContext::scale(double sx, double sy)
{
    record(Kind::Scale).values = {sx, sy};
}

void RecordingContext::rotate(double angle)
{
    record(Kind::Rotate).values = {angle};
}

Size RecordingContext::drawText(std::string_view text, const Rect& rect, const Font& font,
    TextAlignment alignment, LineBreakMode mode)
{
    Operation& operation = record(Kind::Text);
    operation.color = state_.fill;
    operation.rect = rect;
    // The entry outlives the call, so it owns its characters instead of keeping the caller's view.
    operation.text = std::string(text);
    operation.font = font;
    operation.alignment = alignment;
    operation.lineBreakMode = mode;
    return TextLayoutCache::forThisThread().layout(text, font, rect.size(), alignment, mode).size();
}

void RecordingContext::drawImage(const Surface&, const Rect& rect)
{
    // The surface is not noted, so two pictures drawn in the same box give equal entries.
    record(Kind::Image).rect = rect;
}

// Returns copies, which stay valid after clear() or further recording, unlike the reference the
// overload without a kind gives.
std::vector<RecordingContext::Operation> RecordingContext::operations(Kind kind) const
{
    std::vector<Operation> found;
    for (const Operation& operation : operations_) {
        if (operation.kind == kind) {
            found.push_back(operation);
        }
    }
    return found;
}

std::vector<std::string> RecordingContext::texts() const
{
    std::vector<std::string> found;
    for (const Operation& operation : operations(Kind::Text)) {
        found.push_back(operation.text);
    }
    return found;
}
