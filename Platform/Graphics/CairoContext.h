#pragma once

#include "Graphics/GraphicsContext.h"

#include <cairo.h>

#include <vector>

// The context that draws, over Cairo. It starts with black fill and stroke colours, a line width
// of 1, solid lines and antialiasing on. Cairo has one source where drawing code keeps a fill
// and a stroke colour, so both are kept here and saved and restored with Cairo's own state.
class CairoContext final : public GraphicsContext {
public:
    explicit CairoContext(Surface& surface);
    // Draws through another Cairo context (a window's), holding a reference to it.
    explicit CairoContext(cairo_t* cr);
    ~CairoContext() override;
    CairoContext(const CairoContext&) = delete;
    CairoContext& operator=(const CairoContext&) = delete;

    void saveGState() override;
    void restoreGState() override;
    void setFillColor(const Color& color) override { state_.fill = color; }
    void setStrokeColor(const Color& color) override { state_.stroke = color; }
    void setLineWidth(double width) override;
    void setLineDash(double phase, std::span<const double> lengths) override;
    void setShouldAntialias(bool antialias) override;

    void beginPath() override;
    void moveTo(Point point) override;
    void addLineTo(Point point) override;
    void addQuadCurveTo(Point control, Point end) override;
    void addArc(
        Point center, double radius, double startAngle, double endAngle, bool clockwise) override;
    void addArcToPoint(Point corner, Point end, double radius) override;
    void closePath() override;
    void addRect(const Rect& rect) override;

    void fillPath() override;
    void strokePath() override;
    void fillRect(const Rect& rect) override;
    void strokeRect(const Rect& rect) override;
    void clipToRect(const Rect& rect) override;
    void clip() override;
    void drawLinearGradient(std::span<const Color> colors, Point start, Point end) override;

    void translate(double tx, double ty) override;
    void scale(double sx, double sy) override;
    void rotate(double angle) override;
    void flush() override;

    Size drawText(std::string_view text, const Rect& rect, const Font& font,
        TextAlignment alignment, LineBreakMode mode) override;
    void drawImage(const Surface& image, const Rect& rect) override;

    cairo_t* cairo() const { return cr_; }

private:
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
    };

    void setSource(const Color& color);
    // Strokes the path by the thin-line rasteriser when it can; false leaves it to Cairo.
    bool strokeThinPolyline();
    enum class PathPaint { Stroke, Fill };
    // Strokes or fills the path as pixel spans when it lies along the axes in an opaque colour;
    // false leaves it to Cairo.
    bool paintAxisBoxes(PathPaint paint);
    // Strokes a path of one dashed horizontal line in an opaque colour as Cairo would; false
    // leaves it to Cairo.
    bool paintDashedRule();
    void notePoint(Point point);
    // Runs an operation that needs Cairo's path without disturbing the caller's.
    template <typename Operation> void keepingPath(Operation operation);

    cairo_t* cr_;
    State state_;
    std::vector<State> saved_;
    // Whether the path has a line off the axes since it began, so may go to the thin-line raster.
    bool pathHasSlantedLine_ = false;
    // Whether a point of the path lies off the half-pixel grid (or the path has a curve), so
    // the span painter cannot take it.
    bool pathOffHalfPixels_ = false;
};
