#include "Graphics/GraphicsContext.h"

#include "Graphics/Surface.h"

// Drawing happens on the main thread only; the current context is that thread's.
static GraphicsContext* currentContext = nullptr;

void GraphicsContext::drawImageAt(const Surface& image, Point origin) {
    drawImage(image, {origin.x, origin.y, double(image.width()), double(image.height())});
}

GraphicsContext* GraphicsContext::current() {
    return currentContext;
}

GraphicsContext::Scope::Scope(GraphicsContext& context) : previous_(currentContext) {
    currentContext = &context;
}

GraphicsContext::Scope::~Scope() {
    currentContext = previous_;
}
