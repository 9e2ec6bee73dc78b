#include "DrawnLine.h"

#include "Graphics/Surface.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A pixel shows the line when this share of it or more is the line's colour (a level line between
// two rows of pixels covers half of each)...
constexpr float kLeastCover = 0.4f;
// ...and none of its components strays further than this from that share of the colour.
constexpr float kLargestStray = 0.1f;

bool isOfLine(const Surface::Pixel& pixel, const Color& line)
{
    const std::array<float, 3> shown{pixel.red / 255.0f, pixel.green / 255.0f, pixel.blue / 255.0f};
    const std::array<float, 3> colour{line.red, line.green, line.blue};
    float along = 0, length = 0;
    for (std::size_t i = 0; i < colour.size(); ++i) {
        along += shown[i] * colour[i];
        length += colour[i] * colour[i];
    }
    if (length <= 0)
        return false;
    // Over a black ground a pixel the line covers by a share is that share of its colour.
    const float cover = along / length;
    if (cover < kLeastCover)
        return false;
    for (std::size_t i = 0; i < colour.size(); ++i) {
        if (std::abs(shown[i] - cover * colour[i]) > kLargestStray)
            return false;
    }
    return true;
}

}  // namespace

bool showsLineIn(const Surface& picture, const Rect& area, const Color& line)
{
    const double scale = picture.scale();
    const int left = std::max(0, int(std::floor(area.x * scale)));
    const int top = std::max(0, int(std::floor(area.y * scale)));
    const int right = std::min(picture.width(), int(std::ceil((area.x + area.width) * scale)));
    const int bottom = std::min(picture.height(), int(std::ceil((area.y + area.height) * scale)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (isOfLine(picture.pixel(x, y), line))
                return true;
        }
    }
    return false;
}
