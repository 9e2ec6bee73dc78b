#pragma once

#include "Graphics/DirectTarget.h"
#include "Graphics/GraphicsContext.h"
#include "Graphics/PathSteps.h"
#include "Graphics/ThinLineRaster.h"

#include <cairo.h>

#include <optional>
#include <span>
#include <vector>

// The context that draws, over Cairo. It starts with black fill and stroke colours, a line width
// of 1, solid lines and antialiasing on. Cairo has one source where drawing code keeps a fill
// and a stroke colour, so both are kept here and saved and restored with Cairo's own state.
class CairoContext final : public GraphicsContext {
public:
    explicit CairoContext(Surface& surface);
    // Draws through another Cairo context (a window's), holding a reference to it; nothing else
    // changes that context's clip or transform while this one lives.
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
    void drawLayer(CachedLayer& layer, const std::function<void(GraphicsContext&)>& paint) override;

    // Makes every pixel of the target transparent, whatever the clip; a layer drawn next may
    // then be put back as the pixels it kept.
    void clear();
    // Makes the pixels inside the clip transparent; the rest keeps its drawing.
    void clearWithinClip();
    // Whether nothing was drawn since clear(): every pixel is still transparent.
    bool targetClear() const { return targetClear_; }

private:
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
        // The pixels the painters below may draw into straight, once asked for under this
        // state's clip and transform, and whether those changed since the state was saved.
        bool targetKnown = false;
        std::optional<DirectTarget> target;
        bool placeChanged = false;
        // The clip in the target's pixels while it is known to be one box (Cairo reports a box
        // with fractional edges as no rectangle at all); none where Cairo is to be asked.
        std::optional<Rect> clipBox;
    };

    void setSource(const Color& color);
    bool inFirstState() const;
    // Builds the path held here in Cairo, which holds it from then on until it is used.
    void handPathToCairo();
    // Before the transform changes or a state is restored: a path under way goes to Cairo, which
    // keeps it in the space it was built in; with none under way, the next stays here.
    void keepPathThroughStateChange();
    // Forgets the path, wherever it is held.
    void endPath();
    // The pixels to draw into and the path in them, as Cairo holds it, when the painters below
    // may draw straight into them.
    struct DirectPath {
        PixelTarget target;
        std::span<const PathSteps::DeviceStep> steps;
        bool slanted = false;  // a line off the axes
    };
    std::optional<DirectPath> directPath();
    // The state's direct target, asked of Cairo the first time (reading the clip's rectangles
    // costs more than a short line's painting) and forgotten when the clip or transform changes.
    const std::optional<DirectTarget>& stateTarget();
    void forgetStateTarget()
    {
        state_.targetKnown = false;
        state_.placeChanged = true;
    }
    // Puts down the picture's kept copy at the rectangle's size in pixels (`ScaledPictures`)
    // when it may stand in for resampling; false leaves the picture to Cairo's filter.
    bool paintScaledCopy(const Surface& image, const Rect& rect);
    // Strokes the path by the thin-line rasteriser when it can; false leaves it to Cairo.
    bool strokeThinPolyline(const DirectPath& path);
    // Strokes the path, in Cairo, by Cairo or as Cairo stroked it over the same pixels before.
    void strokeKeptByCairo(const DirectPath& path);
    enum class PathPaint { Stroke, Fill };
    // Strokes or fills the path as pixel spans when it lies along the axes in an opaque colour;
    // false leaves it to Cairo.
    bool paintAxisBoxes(PathPaint paint, const DirectPath& path);
    // Strokes a path of one line along an axis, solid or dashed, up to two pixels wide in an
    // opaque colour, as Cairo would; false leaves it to Cairo.
    bool paintRule(const DirectPath& path);
    void notePoint(Point point);
    // Runs an operation that needs Cairo's path without disturbing the caller's.
    template <typename Operation> void keepingPath(Operation operation);

    cairo_t* cr_;
    State state_;
    std::vector<State> saved_;
    // The path of lines and rectangles, held here until it needs Cairo (a curve, a clip, a
    // change of transform, a stroke or fill the painters refuse); from then on Cairo holds it.
    PathSteps path_;
    bool pathInCairo_ = false;
    // While Cairo holds the path: whether it has a line off the axes or a curve, so may go to
    // the thin-line raster (a path held here learns it when read out).
    bool pathHasSlantedLine_ = false;
    // Whether a point of the path lies off the half-pixel grid (or the path has a curve), so
    // the span painter cannot take it.
    bool pathOffHalfPixels_ = false;
    // Nothing drawn since clear().
    bool targetClear_ = false;
};
