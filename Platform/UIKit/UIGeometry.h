#pragma once

#include "Graphics/Geometry.h"

// The names the drawing and layout code uses for the graphics layer's geometry.
using CGPoint = Point;
using CGSize = Size;
using CGRect = Rect;
