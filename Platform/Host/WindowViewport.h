#pragma once

#include "Graphics/Geometry.h"

// Where the screen's picture shows in a window of any size: as large as it fits whole, centred,
// with black bars beside it or above and below it, never stretched: the picture is drawn at that
// size. Pointer positions in the window go back to the screen's points through the same box.
// The window's own coordinates (what pointer events carry) may differ from the pixels it is
// drawn in (a display that doubles pixels); both are taken.
struct WindowViewport {
    // Output pixels a point: the scale the picture is drawn at.
    double scale = 1;
    // Where the picture goes, in output pixels, its size the picture's.
    Rect picture;
    // Window coordinates an output pixel.
    Point windowPerPixel{1, 1};

    static WindowViewport fit(Size window, Size output, Size screen);

    Point toScreen(Point inWindow) const;
    Rect toWindow(const Rect& onScreen) const;
    bool shows(Point inWindow) const;
};

// The window's scale when it opens: the display's dots an inch over the desktop's usual 96,
// to a whole number, at least 1, and no larger than lets the screen fit the usable area.
int startingScale(double dotsPerInch, Size usable, Size screen);
