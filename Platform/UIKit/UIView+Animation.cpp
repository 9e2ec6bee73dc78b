#include "UIKit/UIView.h"

#include <array>
#include <cmath>

namespace {

double mix(double from, double to, double t)
{
    return from + (to - from) * t;
}

// Turning and scaling are mixed as an angle (the short way round) and two scales, so a view
// turning by pi turns instead of shrinking through nothing.
CGAffineTransform mix(const CGAffineTransform& from, const CGAffineTransform& to, double t)
{
    const auto parts = [](const CGAffineTransform& m) {
        const double sx = std::hypot(m.a, m.b);
        const double sy = sx == 0 ? 0 : (m.a * m.d - m.b * m.c) / sx;
        return std::array<double, 3>{std::atan2(m.b, m.a), sx, sy};
    };
    const auto [angleFrom, sxFrom, syFrom] = parts(from);
    const auto [angleTo, sxTo, syTo] = parts(to);
    const double turn = std::remainder(angleTo - angleFrom, 2 * M_PI);
    CGAffineTransform mixed =
        CGAffineTransform::makeScale(mix(sxFrom, sxTo, t), mix(syFrom, syTo, t))
            .concat(CGAffineTransform::makeRotation(angleFrom + turn * t));
    mixed.tx = mix(from.tx, to.tx, t);
    mixed.ty = mix(from.ty, to.ty, t);
    return mixed;
}

}  // namespace

// One tween per block: the first change inside a block fixes where the view starts from.
void UIView::willAnimate()
{
    std::optional<ViewTween> tween = UIViewAnimation::tweenForChange(presentation());
    if (!tween || (tween_ && tween_->block == tween->block)) {
        return;
    }
    tween_ = std::move(tween);
}

ViewAppearance UIView::presentation() const
{
    const ViewAppearance model{center_, bounds_, transform_, alpha_};
    if (!tween_) {
        return model;
    }
    const double t = UIViewAnimation::progress(*tween_);
    if (t >= 1) {
        return model;
    }
    const ViewAppearance& from = tween_->from;
    return {{mix(from.center.x, model.center.x, t), mix(from.center.y, model.center.y, t)},
        {mix(from.bounds.x, model.bounds.x, t), mix(from.bounds.y, model.bounds.y, t),
            mix(from.bounds.width, model.bounds.width, t),
            mix(from.bounds.height, model.bounds.height, t)},
        mix(from.transform, model.transform, t), mix(from.alpha, model.alpha, t)};
}
