#include "UIKit/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

cairo_rectangle_int_t rectangleOf(const PixelBox& box)
{
    return {box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
}

long areaOf(const PixelBox& box)
{
    return long(box.x1 - box.x0) * long(box.y1 - box.y0);
}

// Each box costs a walk of the view tree, which costs about what putting this many pixels
// together again does.
constexpr long kPixelsOfAWalk = 2048;

// Two boxes are put together as the box around them while that adds fewer pixels than a walk
// costs: the pieces a region cuts a line or a panel into come back whole. Boxes the joint box
// takes in are dropped. The joint box may take in undamaged pixels and overlap another box:
// every box is put together again from the bottom, so neither changes a pixel.
void joinNearBoxes(std::vector<PixelBox>& boxes)
{
    for (;;) {
        size_t first = 0, second = 0;
        long fewestAdded = kPixelsOfAWalk;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const long added =
                    areaOf(boxes[i].unitedWith(boxes[j])) - areaOf(boxes[i]) - areaOf(boxes[j]);
                if (added < fewestAdded) {
                    fewestAdded = added;
                    first = i;
                    second = j;
                }
            }
        }
        if (first == second) {
            return;
        }
        const PixelBox joint = boxes[first].unitedWith(boxes[second]);
        std::erase_if(boxes, [&](const PixelBox& box) { return joint.encloses(box); });
        boxes.push_back(joint);
    }
}

}  // namespace

PixelBox PixelBox::unitedWith(const PixelBox& other) const
{
    if (isEmpty()) {
        return other;
    }
    if (other.isEmpty()) {
        return *this;
    }
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
        std::max(y1, other.y1)};
}

PixelBox PixelBox::intersectedWith(const PixelBox& other) const
{
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
        std::min(y1, other.y1)};
}

bool PixelBox::encloses(const PixelBox& inner) const
{
    return inner.isEmpty() ||
        (x0 <= inner.x0 && y0 <= inner.y0 && inner.x1 <= x1 && inner.y1 <= y1);
}

PixelBox PixelBox::everything()
{
    constexpr int kFar = std::numeric_limits<int>::max() / 4;
    return {-kFar, -kFar, kFar, kFar};
}

namespace {

struct Edges {
    double left, top, right, bottom;
};

// A rectangle's edges, whatever the sign of its size; nothing for one that is not finite or
// lies beyond a million pixels, where nothing is on any screen (the bound keeps the casts
// defined).
std::optional<Edges> nearEdgesOf(const Rect& rect)
{
    constexpr double kFar = 1e6;
    const auto near = [](double v) { return std::isfinite(v) && std::abs(v) < kFar; };
    if (!near(rect.x) || !near(rect.y) || !near(rect.maxX()) || !near(rect.maxY())) {
        return std::nullopt;
    }
    return Edges{std::min(rect.x, rect.maxX()), std::min(rect.y, rect.maxY()),
        std::max(rect.x, rect.maxX()), std::max(rect.y, rect.maxY())};
}

}  // namespace

PixelBox PixelBox::around(const Rect& rect)
{
    const std::optional<Edges> e = nearEdgesOf(rect);
    if (!e) {
        return everything();
    }
    return {int(std::floor(e->left)), int(std::floor(e->top)), int(std::ceil(e->right)),
        int(std::ceil(e->bottom))};
}

PixelBox PixelBox::within(const Rect& rect)
{
    const std::optional<Edges> e = nearEdgesOf(rect);
    if (!e) {
        return {};
    }
    return {int(std::ceil(e->left)), int(std::ceil(e->top)), int(std::floor(e->right)),
        int(std::floor(e->bottom))};
}

FrameDamage::FrameDamage(Size picture)
    : picture_{0, 0, int(picture.width), int(picture.height)}
    , region_(cairo_region_create())
{
}

FrameDamage::~FrameDamage()
{
    cairo_region_destroy(region_);
}

void FrameDamage::add(const PixelBox& box)
{
    const PixelBox inside = box.intersectedWith(picture_);
    if (inside.isEmpty()) {
        return;
    }
    const cairo_rectangle_int_t rectangle = rectangleOf(inside);
    cairo_region_union_rectangle(region_, &rectangle);
}

void FrameDamage::addWhole()
{
    add(picture_);
}

bool FrameDamage::isWhole() const
{
    const cairo_rectangle_int_t whole = rectangleOf(picture_);
    return cairo_region_contains_rectangle(region_, &whole) == CAIRO_REGION_OVERLAP_IN;
}

bool FrameDamage::isEmpty() const
{
    return cairo_region_is_empty(region_);
}

bool FrameDamage::meets(const PixelBox& box) const
{
    const PixelBox inside = box.intersectedWith(picture_);
    if (inside.isEmpty()) {
        return false;
    }
    const cairo_rectangle_int_t rectangle = rectangleOf(inside);
    return cairo_region_contains_rectangle(region_, &rectangle) != CAIRO_REGION_OVERLAP_OUT;
}

std::vector<PixelBox> FrameDamage::boxes(std::size_t limit) const
{
    const int count = cairo_region_num_rectangles(region_);
    cairo_rectangle_int_t box;
    std::vector<PixelBox> boxes;
    boxes.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        cairo_region_get_rectangle(region_, i, &box);
        boxes.push_back({box.x, box.y, box.x + box.width, box.y + box.height});
    }
    joinNearBoxes(boxes);
    if (boxes.empty() || boxes.size() > limit) {
        cairo_region_get_extents(region_, &box);
        return {{box.x, box.y, box.x + box.width, box.y + box.height}};
    }
    return boxes;
}
