#include "UIKit/ViewPicture.h"

#include "Graphics/CairoContext.h"
#include "Graphics/DirectPaint.h"
#include "Graphics/Surface.h"
#include "UIKit/UIGeometry.h"
#include "UIKit/UIScreen.h"

#include <algorithm>
#include <cmath>

namespace {

// The whole points of a tile that a rectangle (in bounds coordinates) touches: whole pixels
// too at a whole-number scale.
Rect wholePointsOf(const Rect& tile, const Rect& rect)
{
    const double left = std::max(0.0, std::floor(rect.x - tile.x));
    const double top = std::max(0.0, std::floor(rect.y - tile.y));
    const double right = std::min(std::ceil(tile.width), std::ceil(rect.maxX() - tile.x));
    const double bottom = std::min(std::ceil(tile.height), std::ceil(rect.maxY() - tile.y));
    if (right <= left || bottom <= top) {
        return {};
    }
    return {tile.x + left, tile.y + top, right - left, bottom - top};
}

}  // namespace

ViewPicture::ViewPicture() = default;
ViewPicture::~ViewPicture() = default;
ViewPicture::ViewPicture(ViewPicture&&) noexcept = default;
ViewPicture& ViewPicture::operator=(ViewPicture&&) noexcept = default;

void ViewPicture::invalidate()
{
    for (Tile& tile : tiles_) {
        tile.stale = true;
    }
}

void ViewPicture::invalidate(const Rect& rect, Redraw redraw)
{
    for (Tile& tile : tiles_) {
        const Rect area = wholePointsOf(tile.rect, rect);
        if (tile.stale || CGRectIsEmpty(area)) {
            continue;
        }
        // Between pixels a clip's edge would blend the old picture into the new.
        const bool wholePixels = scale_ == std::floor(scale_);
        if (redraw == Redraw::Tiles || !wholePixels) {
            tile.stale = true;
        } else {
            tile.dirty = CGRectUnion(tile.dirty, area);
        }
    }
}

void ViewPicture::release()
{
    tiles_.clear();
}

void ViewPicture::dropBlankPixels()
{
    for (Tile& tile : tiles_) {
        if (tile.blank) {
            tile.surface.reset();
        }
    }
}

ViewPicture::Tile* ViewPicture::find(int column, int row)
{
    const auto found = std::find_if(tiles_.begin(), tiles_.end(),
        [&](const Tile& t) { return t.column == column && t.row == row; });
    return found == tiles_.end() ? nullptr : &*found;
}

ViewPicture::Drawn ViewPicture::update(
    const Rect& bounds, const Rect& visible, const Painter& paint)
{
    const double scale = UIScreen::mainScreen().scale();
    if (bounds != bounds_ || scale != scale_) {
        tiles_.clear();
        bounds_ = bounds;
        scale_ = scale;
    }
    Rect shown = CGRectIntersection(bounds, visible);
    if (CGRectIsEmpty(shown)) {
        // A view of one tile draws it at its first display wherever it lies, as it would in
        // sight, and keeps it; it draws again only once in sight. A larger view keeps nothing.
        const bool oneTile = bounds.width <= kTileSide && bounds.height <= kTileSide;
        if (!oneTile) {
            tiles_.clear();
        }
        if (!oneTile || !tiles_.empty() || CGRectIsEmpty(bounds)) {
            return {};
        }
        shown = bounds;
    }
    // Tile indices relative to the bounds' corner; whole pixels, so tiles meet without seams.
    const int firstColumn = int(std::floor((shown.x - bounds.x) / kTileSide));
    const int lastColumn = int(std::ceil((shown.maxX() - bounds.x) / kTileSide)) - 1;
    const int firstRow = int(std::floor((shown.y - bounds.y) / kTileSide));
    const int lastRow = int(std::ceil((shown.maxY() - bounds.y) / kTileSide)) - 1;
    std::erase_if(tiles_, [&](const Tile& t) {
        return t.column < firstColumn || t.column > lastColumn || t.row < firstRow ||
            t.row > lastRow;
    });
    Drawn drawn;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            Tile* tile = find(column, row);
            if (tile == nullptr) {
                const double x = bounds.x + double(column) * kTileSide;
                const double y = bounds.y + double(row) * kTileSide;
                const Rect rect{x, y, std::min<double>(kTileSide, bounds.maxX() - x),
                    std::min<double>(kTileSide, bounds.maxY() - y)};
                tiles_.push_back({column, row, rect, nullptr, true, {}});
                tile = &tiles_.back();
            }
            // Cleared first: what the drawing invalidates waits for the next update.
            const bool whole = tile->stale;
            const Rect dirty = tile->dirty;
            tile->stale = false;
            tile->dirty = {};
            if (whole) {
                draw(*tile, std::nullopt, paint);
                drawn.wholeTiles = true;
            } else if (!CGRectIsEmpty(dirty)) {
                draw(*tile, dirty, paint);
                drawn.parts = CGRectUnion(drawn.parts, dirty);
            }
        }
    }
    return drawn;
}

void ViewPicture::draw(Tile& tile, const std::optional<Rect>& part, const Painter& paint) const
{
    // A blank tile is transparent whole, as a new surface is.
    if (tile.surface == nullptr) {
        tile.surface = std::make_unique<Surface>(tile.rect.size(), scale_);
    }
    CairoContext context(*tile.surface);
    context.translate(-tile.rect.x, -tile.rect.y);
    if (part) {
        context.clipToRect(*part);
        context.clearWithinClip();
    } else {
        context.clear();
    }
    // A tile cut at a fractional edge of the bounds draws no further than that edge.
    context.clipToRect(tile.rect);
    const GraphicsContext::Scope scope(context);
    paint(part ? CGRectIntersection(*part, tile.rect) : tile.rect);
    // The context tells only whether anything was drawn since the tile was cleared whole.
    tile.blank = !part && context.targetClear();
}

void ViewPicture::composite(cairo_t* cr) const
{
    for (const Tile& tile : tiles_) {
        if (tile.blank) {
            continue;
        }
        const Point corner{tile.rect.x - bounds_.x, tile.rect.y - bounds_.y};
        if (!DirectPaint::paintSurface(cr, *tile.surface, corner)) {
            cairo_set_source_surface(cr, tile.surface->cairoSurface(), corner.x, corner.y);
            cairo_paint(cr);
        }
    }
}

ViewPicture ViewPicture::copy() const
{
    ViewPicture copied;
    copied.bounds_ = bounds_;
    copied.scale_ = scale_;
    for (const Tile& tile : tiles_) {
        Tile& to = copied.tiles_.emplace_back(
            Tile{tile.column, tile.row, tile.rect, nullptr, tile.stale, tile.dirty, tile.blank});
        if (tile.surface == nullptr) {
            continue;
        }
        to.surface = std::make_unique<Surface>(tile.rect.size(), scale_);
        cairo_t* cr = cairo_create(to.surface->cairoSurface());
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, tile.surface->cairoSurface(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return copied;
}

size_t ViewPicture::byteCount() const
{
    size_t bytes = 0;
    for (const Tile& tile : tiles_) {
        if (tile.surface != nullptr) {
            bytes += size_t(tile.surface->width()) * size_t(tile.surface->height()) * 4;
        }
    }
    return bytes;
}
