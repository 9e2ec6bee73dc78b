#pragma once

#include "Graphics/Color.h"
#include "Graphics/Geometry.h"

class Surface;

// Whether the picture shows a line of the colour inside the area (in points, as the window lays
// it out): a pixel that is the colour, half covered or nearly, over the dark ground charts draw
// on. A grid of a dimmer shade of the colour, or lines of another colour, are no line of it.
bool showsLineIn(const Surface& picture, const Rect& area, const Color& line);
