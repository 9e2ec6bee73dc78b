#include "Graphics/PathSteps.h"

#include <cmath>

namespace {

struct Fixed {
    int32_t x = 0, y = 0;
    bool operator==(const Fixed&) const = default;
};

// Cairo's fixed point: the nearest 1/256, halves to even; false far out, where it would wrap.
bool toFixed(double v, int32_t& fixed)
{
    const double scaled = v * 256;
    if (!(std::fabs(scaled) < double(1 << 30)))
        return false;
    fixed = int32_t(std::nearbyint(scaled));
    return true;
}

// Cairo's path of fixed points under construction, with its rules for merging steps.
class FixedPath {
public:
    struct Op {
        PathSteps::Kind kind;
        Fixed point;
    };
    explicit FixedPath(std::vector<Op>& ops)
        : ops_(ops)
    {
        ops_.clear();
    }
    bool hasCurrentPoint() const { return hasCurrent_; }
    Fixed currentPoint() const { return current_; }

    void moveTo(Fixed point)
    {
        needsMove_ = true;
        hasCurrent_ = true;
        current_ = lastMove_ = point;
    }
    void lineTo(Fixed point)
    {
        if (!hasCurrent_) {
            moveTo(point);
            return;
        }
        applyMove();
        // A line to where it starts is dropped, but for the first after a move.
        if (lastKind() != PathSteps::Kind::Move && point == current_)
            return;
        if (lastKind() == PathSteps::Kind::Line) {
            const Fixed before = ops_[ops_.size() - 2].point;
            const Fixed previous{current_.x - before.x, current_.y - before.y};
            const Fixed next{point.x - current_.x, point.y - current_.y};
            const bool degenerate = before == current_;
            const bool sameSlope = int64_t(previous.y) * next.x == int64_t(next.y) * previous.x;
            const bool backwards = ((previous.x ^ next.x) | (previous.y ^ next.y)) < 0;
            if (degenerate || (sameSlope && !backwards))
                ops_.pop_back();
        }
        ops_.push_back({PathSteps::Kind::Line, point});
        current_ = point;
    }
    void relLineTo(Fixed step) { lineTo({current_.x + step.x, current_.y + step.y}); }
    void close()
    {
        if (!hasCurrent_)
            return;
        lineTo(lastMove_);
        if (lastKind() == PathSteps::Kind::Line)
            ops_.pop_back();
        needsMove_ = true;
        ops_.push_back({PathSteps::Kind::Close, {}});
    }
    // A path ending on a move (or a closing) keeps that move.
    void finish()
    {
        if (needsMove_ && hasCurrent_)
            ops_.push_back({PathSteps::Kind::Move, current_});
    }

private:
    PathSteps::Kind lastKind() const
    {
        return ops_.empty() ? PathSteps::Kind::Rect : ops_.back().kind;
    }
    void applyMove()
    {
        if (!needsMove_)
            return;
        needsMove_ = false;
        lastMove_ = current_;
        ops_.push_back({PathSteps::Kind::Move, current_});
    }

    std::vector<Op>& ops_;
    Fixed current_, lastMove_;
    bool hasCurrent_ = false;
    bool needsMove_ = true;
};

}  // namespace

bool PathSteps::readOut(
    Point translation, Point offset, std::vector<DeviceStep>& out, bool& slanted) const
{
    thread_local std::vector<FixedPath::Op> ops;
    FixedPath path(ops);
    slanted = false;
    // In Cairo's order: the context's translation, then the surface's offset.
    const auto device = [&](Point p, Fixed& fixed) {
        return toFixed(p.x + translation.x + offset.x, fixed.x) &&
            toFixed(p.y + translation.y + offset.y, fixed.y);
    };
    const auto distance = [](double dx, double dy, Fixed& fixed) {
        return toFixed(dx, fixed.x) && toFixed(dy, fixed.y);
    };
    // As the context's own test before each line: a line off the axes by a step of Cairo's
    // fixed point either way, from the current point as Cairo reports it back in user space.
    const auto slantedFromCurrent = [&](Point to) {
        constexpr double kStep = 1.0 / 256;
        const Fixed current = path.currentPoint();
        const double x = current.x / 256.0 - offset.x - translation.x;
        const double y = current.y / 256.0 - offset.y - translation.y;
        return std::fabs(x - to.x) >= kStep && std::fabs(y - to.y) >= kStep;
    };
    for (const Step& step : steps_) {
        Fixed point;
        switch (step.kind) {
        case Kind::Move:
            if (!device(step.point, point))
                return false;
            path.moveTo(point);
            break;
        case Kind::Line:
            if (!device(step.point, point))
                return false;
            slanted = slanted || (path.hasCurrentPoint() && slantedFromCurrent(step.point));
            path.lineTo(point);
            break;
        case Kind::Rect: {
            Fixed size;
            if (!device(step.point, point) || !distance(step.size.width, step.size.height, size))
                return false;
            path.moveTo(point);
            path.relLineTo({size.x, 0});
            path.relLineTo({0, size.y});
            path.relLineTo({-size.x, 0});
            path.close();
            break;
        }
        case Kind::Close: path.close(); break;
        }
    }
    path.finish();
    out.clear();
    for (const FixedPath::Op& op : ops)
        out.push_back({op.kind, {op.point.x / 256.0, op.point.y / 256.0}});
    return true;
}
