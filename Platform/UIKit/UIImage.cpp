#include "UIKit/UIImage.h"

#include "Foundation/Paths.h"
#include "Graphics/GraphicsContext.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

namespace {

// One axis of a stretchable picture: where each source slice goes in the destination.
struct Slice {
    double source = 0;
    double sourceLength = 0;
    double dest = 0;
    double destLength = 0;
};

// A cap of 0 (or one leaving no column to stretch) stretches the whole length.
std::vector<Slice> slices(double imageLength, int cap, double destStart, double destLength)
{
    if (cap <= 0 || cap + 1 > imageLength) {
        return {{0, imageLength, destStart, destLength}};
    }
    const double end = imageLength - cap - 1;
    const double middle = std::max(destLength - cap - end, 0.0);
    return {{0, double(cap), destStart, double(cap)}, {double(cap), 1, destStart + cap, middle},
        {double(cap) + 1, end, destStart + cap + middle, end}};
}

std::shared_ptr<UIImage> emptyPicture()
{
    static const auto empty = std::make_shared<UIImage>(std::make_shared<const Surface>(0, 0));
    return empty;
}

}  // namespace

// Kept by path, not by name, so that a picture missing from one resources folder is not taken
// as missing from another.
std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name)
{
    static std::map<std::string, std::shared_ptr<UIImage>> loaded;
    const std::string path = Paths::resourcePath(name);
    auto found = loaded.find(path);
    if (found == loaded.end()) {
        // The reader logs why a picture cannot be read; kept empty, it is not read again. A
        // resources folder missing as a whole is reported once, at launch, not once a picture.
        std::error_code unreadable;
        std::shared_ptr<const Surface> surface =
            std::filesystem::is_directory(Paths::resourcesDirectory(), unreadable)
            ? Surface::readPng(path)
            : nullptr;
        found = loaded
                    .emplace(path,
                        surface != nullptr ? std::make_shared<UIImage>(std::move(surface))
                                           : emptyPicture())
                    .first;
    }
    return found->second;
}

std::shared_ptr<UIImage> UIImage::stretchableImage(int leftCapWidth, int topCapHeight) const
{
    return std::make_shared<UIImage>(surface_, leftCapWidth, topCapHeight);
}

namespace {

// A piece of the picture as a picture of its own, so that stretching it repeats its own edge
// pixels and never blends in its neighbours'.
Surface cut(const Surface& picture, const Slice& h, const Slice& v)
{
    if (h.sourceLength <= 0 || v.sourceLength <= 0) {
        return Surface(0, 0);
    }
    Surface piece(int(h.sourceLength), int(v.sourceLength));
    cairo_t* cr = cairo_create(piece.cairoSurface());
    cairo_set_source_surface(cr, picture.cairoSurface(), -h.source, -v.source);
    cairo_paint(cr);
    cairo_destroy(cr);
    piece.freeze();
    return piece;
}

}  // namespace

UIImage::UIImage(std::shared_ptr<const Surface> surface, int leftCapWidth, int topCapHeight)
    : surface_(std::move(surface))
    , leftCap_(leftCapWidth)
    , topCap_(topCapHeight)
{
    if (leftCap_ <= 0 && topCap_ <= 0) {
        return;
    }
    // Where the slices go does not change what they cut.
    const Size own = size();
    auto pieces = std::make_shared<std::vector<Surface>>();
    for (const Slice& h : slices(own.width, leftCap_, 0, own.width)) {
        for (const Slice& v : slices(own.height, topCap_, 0, own.height)) {
            pieces->push_back(cut(*surface_, h, v));
        }
    }
    pieces_ = std::move(pieces);
}

void UIImage::drawInRect(const Rect& rect) const
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const Size own = size();
    if (leftCap_ <= 0 && topCap_ <= 0) {
        context->drawImage(*surface_, rect);
        return;
    }
    auto piece = pieces_->begin();
    for (const Slice& h : slices(own.width, leftCap_, rect.x, rect.width)) {
        for (const Slice& v : slices(own.height, topCap_, rect.y, rect.height)) {
            if (h.destLength > 0 && v.destLength > 0) {
                context->drawImage(*piece, {h.dest, v.dest, h.destLength, v.destLength});
            }
            ++piece;
        }
    }
}

void UIImage::drawAtPoint(Point point) const
{
    drawInRect({point.x, point.y, size().width, size().height});
}
