#pragma once

#include <cstdint>

// 32-bit premultiplied pixels (alpha in the high byte, native order) and the pixel rectangle
// drawing may touch, which lies inside them.
struct PixelTarget {
    uint8_t* data = nullptr;
    int stride = 0;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
};
