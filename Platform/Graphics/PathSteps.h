#pragma once

#include "Graphics/Geometry.h"

#include <cstdint>
#include <span>
#include <vector>

// A path of straight lines and rectangles held as the drawing code built it, in user space, so
// that a path the direct painters take never costs Cairo's path building. It can be built in
// Cairo by the same calls when Cairo is to draw it, and it reads out as Cairo would hold it:
// points in Cairo's fixed point (1/256 pixel) after the device shift, consecutive moves merged,
// a line to the point it starts from dropped, a line running on in the same direction merged
// into the one before, the line closing a piece dropped, a move left after a closing.
// (Cairo's conversion and merging as of 1.16, checked against Cairo's own copy in the tests.)
class PathSteps {
public:
    enum class Kind : uint8_t { Move, Line, Rect, Close };
    struct Step {
        Kind kind;
        Point point;
        Size size;  // rectangles only
    };
    // A step of the path as Cairo holds it, in device pixels.
    struct DeviceStep {
        Kind kind;  // Move, Line or Close
        Point point;
    };

    void clear() { steps_.clear(); }
    bool empty() const { return steps_.empty(); }
    void add(const Step& step) { steps_.push_back(step); }
    std::span<const Step> steps() const { return steps_; }

    // The path as Cairo would hold it in device pixels under a context translated by whole
    // pixels on a surface offset by whole pixels; `slanted` tells whether a line leaves the
    // axes by 1/256 pixel or more each way, measured as the context measures while building.
    // False when a point lies too far out for Cairo's fixed point.
    bool readOut(
        Point translation, Point offset, std::vector<DeviceStep>& out, bool& slanted) const;

private:
    std::vector<Step> steps_;
};

// Hands a path read out as Cairo holds it over one piece at a time, with whether each was
// closed, as Cairo's copy of its path would; false when the taker refuses one.
template <typename Take>
bool forEachDevicePiece(std::span<const PathSteps::DeviceStep> steps, Take take)
{
    thread_local std::vector<Point> piece;
    piece.clear();
    for (const PathSteps::DeviceStep& step : steps) {
        if (step.kind == PathSteps::Kind::Close) {
            if (!take(std::span<const Point>(piece), true))
                return false;
            piece.clear();
            continue;
        }
        if (step.kind == PathSteps::Kind::Move) {
            if (!take(std::span<const Point>(piece), false))
                return false;
            piece.clear();
        }
        piece.push_back(step.point);
    }
    return take(std::span<const Point>(piece), false);
}
