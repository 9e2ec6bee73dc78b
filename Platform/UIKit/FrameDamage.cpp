#include "UIKit/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

cairo_rectangle_int_t rectangleOf(const PixelBox& box)
{
    return {box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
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

PixelBox PixelBox::everything()
{
    constexpr int kFar = std::numeric_limits<int>::max() / 4;
    return {-kFar, -kFar, kFar, kFar};
}

PixelBox PixelBox::around(const Rect& rect)
{
    // Beyond a million pixels nothing is on any screen; the bound keeps the casts defined.
    constexpr double kFar = 1e6;
    const auto near = [](double v) { return std::isfinite(v) && std::abs(v) < kFar; };
    if (!near(rect.x) || !near(rect.y) || !near(rect.maxX()) || !near(rect.maxY())) {
        return everything();
    }
    const double left = std::min(rect.x, rect.maxX());
    const double right = std::max(rect.x, rect.maxX());
    const double top = std::min(rect.y, rect.maxY());
    const double bottom = std::max(rect.y, rect.maxY());
    return {
        int(std::floor(left)), int(std::floor(top)), int(std::ceil(right)), int(std::ceil(bottom))};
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
    if (count == 0 || size_t(count) > limit) {
        cairo_region_get_extents(region_, &box);
        return {{box.x, box.y, box.x + box.width, box.y + box.height}};
    }
    std::vector<PixelBox> boxes;
    boxes.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        cairo_region_get_rectangle(region_, i, &box);
        boxes.push_back({box.x, box.y, box.x + box.width, box.y + box.height});
    }
    return boxes;
}
