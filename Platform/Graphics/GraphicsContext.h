#pragma once

#include "Graphics/Color.h"
#include "Graphics/Font.h"
#include "Graphics/Geometry.h"
#include "Graphics/TextStyle.h"

#include <functional>
#include <span>
#include <string_view>

class CachedLayer;
class Surface;

// What drawing code draws with: a state (fill and stroke colours, line width, dashes,
// antialiasing, transform, clip) saved and restored as a stack, a current path, and fills,
// strokes, gradients, images and text. Two implementations: CairoContext draws into a surface,
// RecordingContext writes down the operations for tests.
//
// While a view draws, its context is the current one (Scope), so helpers that draw "into the
// current context" find it without being handed it.
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;

    virtual void saveGState() = 0;
    virtual void restoreGState() = 0;

    virtual void setFillColor(const Color& color) = 0;
    virtual void setStrokeColor(const Color& color) = 0;
    virtual void setLineWidth(double width) = 0;
    // Lengths alternate on and off, starting at the phase; no lengths draw solid lines.
    virtual void setLineDash(double phase, std::span<const double> lengths) = 0;
    virtual void setShouldAntialias(bool antialias) = 0;

    virtual void beginPath() = 0;
    virtual void moveTo(Point point) = 0;
    virtual void addLineTo(Point point) = 0;
    virtual void addQuadCurveTo(Point control, Point end) = 0;
    // Angles in radians grow from +x toward +y (down); clockwise = false draws the growing way,
    // which is how an arc looks clockwise on the screen with y pointing down.
    virtual void addArc(
        Point center, double radius, double startAngle, double endAngle, bool clockwise) = 0;
    // A line toward the corner, then an arc of the radius tangent to the lines from the current
    // point to the corner and from the corner to the end.
    virtual void addArcToPoint(Point corner, Point end, double radius) = 0;
    virtual void closePath() = 0;
    virtual void addRect(const Rect& rect) = 0;
    // A closed rectangle with its corners rounded by the radius (at most half the shorter side).
    void addRoundedRect(const Rect& rect, double radius);

    // Both consume the current path.
    virtual void fillPath() = 0;
    virtual void strokePath() = 0;
    virtual void fillRect(const Rect& rect) = 0;
    virtual void strokeRect(const Rect& rect) = 0;

    // Both narrow the clip, which only a restore widens again; clip() consumes the path.
    virtual void clipToRect(const Rect& rect) = 0;
    virtual void clip() = 0;

    // Fills the clip with the colours evenly spaced from start to end, the first and last
    // colours extended beyond the ends.
    virtual void drawLinearGradient(std::span<const Color> colors, Point start, Point end) = 0;

    virtual void translate(double tx, double ty) = 0;
    virtual void scale(double sx, double sy) = 0;
    virtual void rotate(double angle) = 0;

    virtual void flush() = 0;

    // Draws in the fill colour; returns the size the shown text takes.
    virtual Size drawText(std::string_view text, const Rect& rect, const Font& font,
        TextAlignment alignment, LineBreakMode mode) = 0;
    // Stretched to fill the rectangle.
    virtual void drawImage(const Surface& image, const Rect& rect) = 0;
    // At the image's own size.
    void drawImageAt(const Surface& image, Point origin);

    // Draws what `paint` draws into the context it is given (also the current one). A context
    // may instead put back the pixels `layer` kept from an earlier frame, when the same
    // operations land in the same place on a cleared target: the marks that never change
    // (frames, grids) cost a copy of their pixels. Draw it first, before anything else.
    virtual void drawLayer(CachedLayer& layer, const std::function<void(GraphicsContext&)>& paint);

    // The context of the drawing under way, or null outside any drawing.
    static GraphicsContext* current();

    // Makes a context the current one for its lifetime; scopes nest, the previous context comes
    // back when the inner one ends.
    class Scope {
    public:
        explicit Scope(GraphicsContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GraphicsContext* previous_;
    };
};
