#pragma once

#include "Graphics/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Surface;
typedef struct _cairo cairo_t;

// What a drawing view has drawn, kept only for the part of it that can be seen. The view's
// bounds are cut into square tiles of kTileSide points, anchored at the bounds' top-left corner;
// a tile exists only while it meets the visible area, and is drawn when it first does. A view
// smaller than a tile has one tile the size of its bounds, so small views cost what they always
// did, while a list drawn as one view 20,000 points high costs the few tiles on screen. Tiles
// hold the screen's scale in pixels a point.
class ViewPicture {
public:
    static constexpr int kTileSide = 512;
    // Draws the given rectangle of the bounds into the current graphics context, which is
    // clipped to it and has the bounds' coordinates.
    using Painter = std::function<void(const Rect& dirty)>;

    ViewPicture();
    ~ViewPicture();
    ViewPicture(ViewPicture&&) noexcept;
    ViewPicture& operator=(ViewPicture&&) noexcept;

    // Every tile is drawn afresh when next seen; a rectangle (in bounds coordinates) marks only
    // the tiles it meets, or only the whole pixels it touches, which are then cleared and drawn
    // again under a clip to them.
    enum class Redraw { Tiles, Part };
    void invalidate();
    void invalidate(const Rect& rect, Redraw redraw);
    // Drops every tile; the view is drawn again when it is next seen.
    void release();

    // What an update drew, in bounds coordinates: the tiles drawn whole (new or invalidated
    // whole) and the box around the parts drawn again within the others.
    struct Drawn {
        bool wholeTiles = false;
        Rect parts;
        bool any() const { return wholeTiles || parts.width > 0; }
    };
    // Brings the tiles in line with what is visible (a rectangle of the bounds): tiles that left
    // it are released, missing or invalidated ones that meet it are drawn.
    Drawn update(const Rect& bounds, const Rect& visible, const Painter& paint);

    // Paints the tiles with the bounds' top-left corner at the context's origin.
    void composite(cairo_t* cr) const;

    // The pixels held, for tests and memory reports.
    size_t byteCount() const;
    int tileCount() const { return int(tiles_.size()); }

private:
    struct Tile {
        int column = 0;
        int row = 0;
        Rect rect;  // in bounds coordinates
        std::unique_ptr<Surface> surface;
        bool stale = false;
        // Whole pixels of the tile to draw again, in bounds coordinates; empty for none.
        Rect dirty;
        // Drawn whole with nothing on it: every pixel transparent, so compositing it changes
        // nothing.
        bool blank = false;
    };

    Tile* find(int column, int row);
    // Clears the tile, or only `part` (whole pixels of it), and draws that again, clipped to
    // the tile.
    static void draw(Tile& tile, const std::optional<Rect>& part, const Painter& paint);

    std::vector<Tile> tiles_;
    // The bounds the tiles were cut from and the screen's scale they were drawn at; a change of
    // either starts again.
    Rect bounds_;
    double scale_ = 1;
};
