/*
 * Builds image placement, layers and rounded rectangles from the virtual calls of a context, and
 * keeps the current-context pointer that scopes swap and put back.
 */
#include "Graphics/GraphicsContext.h"

#include "Graphics/Surface.h"

#include <algorithm>

// Drawing happens on the main thread only; the current context is that thread's.
static GraphicsContext* currentContext = nullptr;

void GraphicsContext::drawImageAt(const Surface& image, Point origin)
{
    drawImage(image, {origin.x, origin.y, double(image.width()), double(image.height())});
}

void GraphicsContext::drawLayer(
    CachedLayer& /*layer*/, const std::function<void(GraphicsContext&)>& paint)
{
    // Code in paint that asks for current() gets this context, even if another was current before.
    const Scope scope(*this);
    paint(*this);
}

GraphicsContext* GraphicsContext::current()
{
    return currentContext;
}

GraphicsContext::Scope::Scope(GraphicsContext& context)
    : previous_(currentContext)
{
    currentContext = &context;
}

GraphicsContext::Scope::~Scope()
{
    // Scopes must end in the reverse order of their making, or the wrong context comes back.
    currentContext = previous_;
}

void GraphicsContext::addRoundedRect(const Rect& rect, double radius)
{
    // A 10 by 4 rectangle with radius 5 gets 2; a negative radius gives 0, square corners.
    const double r = std::max(0.0, std::min({radius, rect.width / 2, rect.height / 2}));
    // Starts just past the top left corner, where the last arc ends.
    moveTo({rect.x + r, rect.y});
    addArcToPoint({rect.maxX(), rect.y}, {rect.maxX(), rect.maxY()}, r);
    addArcToPoint({rect.maxX(), rect.maxY()}, {rect.x, rect.maxY()}, r);
    addArcToPoint({rect.x, rect.maxY()}, {rect.x, rect.y}, r);
    addArcToPoint({rect.x, rect.y}, {rect.maxX(), rect.y}, r);
    closePath();
}
