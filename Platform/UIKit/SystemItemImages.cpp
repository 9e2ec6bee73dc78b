/*
 * Draws a white diagonal cross into a small off-screen surface on first request and hands the same
 * shared image to each later caller.
 */
#include "UIKit/SystemItemImages.h"

#include "Graphics/CairoContext.h"
#include "UIKit/UIColor.h"

namespace {

// The cross's square and its arms' width, in points.
constexpr int kCrossSize = 14;
constexpr double kCrossMargin = 2;
constexpr double kCrossLineWidth = 2.5;

std::shared_ptr<UIImage> drawStopCross()
{
    auto surface = std::make_shared<Surface>(kCrossSize, kCrossSize);
    {
        // The inner scope destroys the context before the surface is frozen, so drawing has ended
        // by then.
        CairoContext context(*surface);
        // The strokes run between 2 and 12 on both axes.
        constexpr double near = kCrossMargin;
        constexpr double far = kCrossSize - kCrossMargin;
        context.setStrokeColor(UIColor::white());
        context.setLineWidth(kCrossLineWidth);
        context.beginPath();
        context.moveTo({near, near});
        context.addLineTo({far, far});
        context.moveTo({far, near});
        context.addLineTo({near, far});
        context.strokePath();
    }
    surface->freeze();
    return std::make_shared<UIImage>(std::move(surface));
}

}  // namespace

std::shared_ptr<UIImage> stopItemImage()
{
    static const std::shared_ptr<UIImage> cross = drawStopCross();
    return cross;
}
