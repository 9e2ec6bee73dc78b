#pragma once

#include "UIKit/UIView.h"

class WebDocument;

// The laid-out page as a view: sized to the page (times the scale a page wider than its view
// is shown at) and drawn once into its picture, so moving it over the screen costs no new
// layout or drawing. It takes no touches itself; the page view above it does.
class WebDocumentView : public UIView {
public:
    // A page taller than this is cut: the picture of a longer one would take too much memory.
    static constexpr double kMaxHeight = 16384;

    explicit WebDocumentView(const Rect& frame = {});

    // The document is not owned; null shows nothing. Sizes the view to the page, and at least
    // to the viewport, so a short page's background reaches the bottom of its view.
    void showDocument(WebDocument* document, Size pageSize, double scale, Size viewport);
    double scale() const { return scale_; }
    // A point of this view in the page's own coordinates.
    Point pagePoint(Point point) const { return {point.x / scale_, point.y / scale_}; }

    void drawRect(const Rect& rect) override;

private:
    WebDocument* document_ = nullptr;
    double scale_ = 1;
};
