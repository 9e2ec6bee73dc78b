#pragma once

#include "Graphics/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Surface;
typedef struct _cairo cairo_t;

// What a drawing view has drawn. The view's bounds are cut into square tiles of kTileSide points,
// anchored at the bounds' top-left corner. A view no larger than a tile has one tile the size of
// its bounds, drawn at its first display even out of sight and kept out of sight, so coming
// back into sight draws nothing again (an invalidated one waits until it is in sight). A larger
// view draws a tile when it first meets the visible area and keeps it only while it does, so a
// list drawn as one view 20,000 points high costs the few tiles on screen (its drawing must then
// draw only what it is asked for and change nothing else). Tiles hold the screen's scale in
// pixels a point.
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
    // Gives up the pixels of the tiles drawn with nothing on them: they show nothing, so the
    // picture looks the same; a tile drawn into again gets pixels anew.
    void dropBlankPixels();
    // Gives up every tile: the next update draws the picture afresh.
    void release();

    // What an update drew, in bounds coordinates: the tiles drawn whole (new or invalidated
    // whole) and the box around the parts drawn again within the others.
    struct Drawn {
        bool wholeTiles = false;
        Rect parts;
        bool any() const { return wholeTiles || parts.width > 0; }
    };
    // Brings the tiles in line with what is visible (a rectangle of the bounds): missing or
    // invalidated tiles that meet it are drawn, a missing one-tile picture wherever it lies;
    // tiles of a larger view that left it are released.
    Drawn update(const Rect& bounds, const Rect& visible, const Painter& paint);

    // Paints the tiles with the bounds' top-left corner at the context's origin.
    void composite(cairo_t* cr) const;

    // Another picture with the same tiles, their pixels copied: set aside to be put back
    // (UIView::restorePicture) once drawings made only to be timed are over.
    ViewPicture copy() const;

    // The pixels held, for tests and memory reports.
    size_t byteCount() const;
    int tileCount() const { return int(tiles_.size()); }

private:
    struct Tile {
        int column = 0;
        int row = 0;
        Rect rect;  // in bounds coordinates
        // None only for a blank tile whose pixels were given up.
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
    void draw(Tile& tile, const std::optional<Rect>& part, const Painter& paint) const;

    std::vector<Tile> tiles_;
    // The bounds the tiles were cut from and the screen's scale they were drawn at; a change of
    // either starts again.
    Rect bounds_;
    double scale_ = 1;
};
