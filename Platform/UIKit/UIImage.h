#pragma once

#include "Graphics/Geometry.h"
#include "Graphics/Surface.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// A picture read from a PNG file, shared by whoever shows it. A stretchable copy keeps its left
// and top caps as they are and stretches the one column and row after them; caps of 0 stretch
// the whole picture along that axis.
class UIImage {
public:
    // From the resources folder, read once and kept for the run; null when missing or unreadable.
    static std::shared_ptr<UIImage> imageNamed(const std::string& name);
    static std::shared_ptr<UIImage> imageWithContentsOfFile(const std::string& path);
    // Decoded from image bytes (PNG); null when they do not decode.
    static std::shared_ptr<UIImage> imageWithData(std::span<const uint8_t> bytes);

    UIImage(std::shared_ptr<const Surface> surface, int leftCapWidth = 0, int topCapHeight = 0);

    Size size() const { return surface_->size(); }
    const Surface& surface() const { return *surface_; }
    int leftCapWidth() const { return leftCap_; }
    int topCapHeight() const { return topCap_; }
    std::shared_ptr<UIImage> stretchableImage(int leftCapWidth, int topCapHeight) const;

    // Into the current graphics context; nothing without one.
    void drawInRect(const Rect& rect) const;
    void drawAtPoint(Point point) const;

private:
    std::shared_ptr<const Surface> surface_;
    int leftCap_ = 0;
    int topCap_ = 0;
};
