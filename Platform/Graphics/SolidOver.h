#pragma once

#include <cstdint>

// A premultiplied colour put over 32-bit premultiplied pixels as pixman's OVER puts a solid
// colour: each channel of the pixel times (255 - the colour's alpha) / 255, rounded as pixman
// rounds, plus the colour's channel; through a coverage weight the colour is first taken times
// the weight the same way. The pixels are those Cairo leaves where it blends a translucent
// colour through pixman.
namespace SolidOver {

// One pixel through a weight (255: the colour whole).
uint32_t blend(uint32_t color, uint8_t weight, uint32_t pixel);

// A run of pixels under the whole colour (eight at a time where the processor has AVX2).
void blendRun(uint32_t color, uint32_t* pixels, int count);

}  // namespace SolidOver
