/*
 * Fits the screen's picture into the window and carries positions between the two. `fit` works out
 * the box in output pixels; the conversions and the hit test then go through those pixels, so
 * window coordinates coarser than pixels need no special case.
 */
#include "Host/WindowViewport.h"

#include "Graphics/Surface.h"

#include <algorithm>
#include <cmath>

WindowViewport WindowViewport::fit(Size window, Size output, Size screen)
{
    WindowViewport viewport;
    viewport.scale = std::min(output.width / screen.width, output.height / screen.height);
    const double width = Surface::pixelsCovering(screen.width, viewport.scale);
    const double height = Surface::pixelsCovering(screen.height, viewport.scale);
    // Rounded down so the picture starts on a whole pixel: 641 pixels in an output 1000 wide leave
    // 359, and the left bar takes 179.
    viewport.picture = {std::floor((output.width - width) / 2),
        std::floor((output.height - height) / 2), width, height};
    viewport.windowPerPixel = {window.width / output.width, window.height / output.height};
    return viewport;
}

Point WindowViewport::toScreen(Point inWindow) const
{
    return {(inWindow.x / windowPerPixel.x - picture.x) / scale,
        (inWindow.y / windowPerPixel.y - picture.y) / scale};
}

Rect WindowViewport::toWindow(const Rect& onScreen) const
{
    return {(picture.x + onScreen.x * scale) * windowPerPixel.x,
        (picture.y + onScreen.y * scale) * windowPerPixel.y,
        onScreen.width * scale * windowPerPixel.x, onScreen.height * scale * windowPerPixel.y};
}

bool WindowViewport::shows(Point inWindow) const
{
    const double x = inWindow.x / windowPerPixel.x;
    const double y = inWindow.y / windowPerPixel.y;
    return x >= picture.x && x < picture.maxX() && y >= picture.y && y < picture.maxY();
}

int startingScale(double dotsPerInch, Size usable, Size screen)
{
    constexpr double kDesktopDotsPerInch = 96;
    // 240 dots an inch give 2.5, rounded to 3; a 320 by 480 screen would then be 1440 high, so
    // with 1920 by 1040 usable the loop settles on 2. It stops at 1 even if the screen is still
    // too large.
    int scale = std::max(1, int(std::lround(dotsPerInch / kDesktopDotsPerInch)));
    while (scale > 1 &&
        (screen.width * scale > usable.width || screen.height * scale > usable.height)) {
        --scale;
    }
    return scale;
}
