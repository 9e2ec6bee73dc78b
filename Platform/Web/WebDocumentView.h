#pragma once

#include "UIKit/UIView.h"

#include <functional>

class WebDocument;

// The laid-out page as a view: sized to the page (times the scale a page wider than its view
// is shown at) and drawn once into its picture, so moving it over the screen costs no new
// layout or drawing. A finger that comes down and lifts without moving past the slop taps the
// page; a drag is the scroll view's, which takes the touch over.
class WebDocumentView : public UIView {
public:
    // The picture is cut to this many pixels (a page wider or taller than a view's picture may
    // be), and to this width and height.
    static constexpr double kMaxPixels = 4096.0 * 4096.0;
    static constexpr double kMaxSide = 16384;
    static constexpr double kTapSlop = 10;

    // Gets the tapped point in the page's coordinates.
    using TapHandler = std::function<void(Point pagePoint)>;

    explicit WebDocumentView(const Rect& frame = {});

    // The document is not owned; null shows nothing. Sizes the view to the page, and at least
    // to the viewport, so a short page's background reaches the bottom of its view.
    void showDocument(WebDocument* document, Size pageSize, double scale, Size viewport);
    double scale() const { return scale_; }
    // A point of this view in the page's own coordinates.
    Point pagePoint(Point point) const { return {point.x / scale_, point.y / scale_}; }

    void setTapHandler(TapHandler handler) { onTap_ = std::move(handler); }

    void drawRect(const Rect& rect) override;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;

private:
    WebDocument* document_ = nullptr;
    double scale_ = 1;
    TapHandler onTap_;
    Point touchStart_;
    bool tapPossible_ = false;
};
