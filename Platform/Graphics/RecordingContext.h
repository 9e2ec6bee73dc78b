#pragma once

#include "Graphics/GraphicsContext.h"

#include <string>
#include <vector>

// A context that draws nothing and writes down every operation in order, with the colour it
// would paint in, so tests of drawn views can read what was drawn where. It keeps the fill and
// stroke colours through saves and restores as a drawing context does. Coordinates are recorded
// as the drawing code passed them, before any transform.
class RecordingContext final : public GraphicsContext {
public:
    enum class Kind {
        Save,
        Restore,
        SetLineWidth,
        SetLineDash,
        SetAntialias,
        BeginPath,
        MoveTo,
        LineTo,
        QuadCurveTo,
        Arc,
        ArcToPoint,
        ClosePath,
        AddRect,
        FillPath,
        StrokePath,
        FillRect,
        StrokeRect,
        ClipToRect,
        Clip,
        LinearGradient,
        Translate,
        Scale,
        Rotate,
        Flush,
        Text,
        Image,
    };

    struct Operation {
        Kind kind = Kind::Save;
        Color color;                // fill colour of fills and text, stroke colour of strokes
        Rect rect;                  // rectangles, text and image boxes
        std::vector<Point> points;  // path points in order (control points first), gradient ends
        std::vector<double>
            values;  // line width, dash phase then lengths, arc radius and angles, transforms
        std::vector<Color> colors;  // gradient colours
        std::string text;
        Font font = Font::system(0);
        TextAlignment alignment = TextAlignment::Left;
        LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
        bool flag = false;  // antialiasing on; arc drawn clockwise
        bool operator==(const Operation&) const = default;
    };

    void saveGState() override;
    void restoreGState() override;
    void setFillColor(const Color& color) override { state_.fill = color; }
    void setStrokeColor(const Color& color) override { state_.stroke = color; }
    void setLineWidth(double width) override;
    void setLineDash(double phase, std::span<const double> lengths) override;
    void setShouldAntialias(bool antialias) override;

    void beginPath() override { record(Kind::BeginPath); }
    void moveTo(Point point) override;
    void addLineTo(Point point) override;
    void addQuadCurveTo(Point control, Point end) override;
    void addArc(
        Point center, double radius, double startAngle, double endAngle, bool clockwise) override;
    void addArcToPoint(Point corner, Point end, double radius) override;
    void closePath() override { record(Kind::ClosePath); }
    void addRect(const Rect& rect) override;

    void fillPath() override;
    void strokePath() override;
    void fillRect(const Rect& rect) override;
    void strokeRect(const Rect& rect) override;
    void clipToRect(const Rect& rect) override;
    void clip() override { record(Kind::Clip); }
    void drawLinearGradient(std::span<const Color> colors, Point start, Point end) override;

    void translate(double tx, double ty) override;
    void scale(double sx, double sy) override;
    void rotate(double angle) override;
    void flush() override { record(Kind::Flush); }

    // Returns the size the text would take when drawn.
    Size drawText(std::string_view text, const Rect& rect, const Font& font,
        TextAlignment alignment, LineBreakMode mode) override;
    void drawImage(const Surface& image, const Rect& rect) override;

    const std::vector<Operation>& operations() const { return operations_; }
    // The operations of one kind, in order.
    std::vector<Operation> operations(Kind kind) const;
    std::vector<std::string> texts() const;
    void clear() { operations_.clear(); }

private:
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
    };

    Operation& record(Kind kind);

    std::vector<Operation> operations_;
    State state_;
    std::vector<State> saved_;
};
