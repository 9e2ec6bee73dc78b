#pragma once

#include "Graphics/Geometry.h"
#include "Graphics/Surface.h"

#include <memory>
#include <string>
#include <vector>

// A picture read from a PNG file, shared by whoever shows it. A stretchable copy keeps its left
// and top caps as they are and stretches the one column and row after them; caps of 0 stretch
// the whole picture along that axis.
class UIImage {
public:
    // From the resources folder, read once and kept for the run. A missing or unreadable picture
    // is logged once and comes back empty: 0 x 0, drawing nothing however it is stretched, so
    // that a damaged installation shows screens without their pictures instead of failing.
    static std::shared_ptr<UIImage> imageNamed(const std::string& name);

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
    // A stretchable picture's pieces, cut once, column by column of the caps' slices (a piece
    // with no pixels is empty): each stretches as a picture of its own.
    std::shared_ptr<const std::vector<Surface>> pieces_;
};
