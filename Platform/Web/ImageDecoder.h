#pragma once

#include "Graphics/Surface.h"

#include <memory>
#include <string_view>

// Pictures of web pages: PNG, JPEG and GIF (the first frame), decoded by gdk-pixbuf. Null for
// bytes that are not a whole picture of a known kind, or that declare more than
// kMaxSide x kMaxSide pixels, which are refused before the pixels are allocated.
namespace ImageDecoder {

constexpr int kMaxSide = 4096;

std::unique_ptr<Surface> decode(std::string_view bytes);

}  // namespace ImageDecoder
