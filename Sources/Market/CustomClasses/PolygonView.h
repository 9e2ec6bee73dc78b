#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/UIColor.h"

#include <cstdint>

// The outline a polygon view draws. Only the trapezoid has a drawing; the others draw nothing.
enum class PolygonType : int32_t {
    Triangle = 0,
    Rectangle = 1,
    Trapezoid = 2,
    Circle = 3,
    Sector = 4
};

// A drawn tile: a trapezoid narrow at the top, filled with a vertical two-colour gradient and
// edged by four separately coloured lines, with a red outline while highlighted (the shelf the
// home buttons are dragged into lights up while an icon is over it). Setters only store:
// the caller asks for the redraw.
class PolygonView : public ViewBase {
public:
    PolygonView(const Rect& frame, ViewBaseController* controller);

    void setPolygonType(PolygonType type) { polygonType_ = type; }
    PolygonType polygonType() const { return polygonType_; }
    // Stored only: the trapezoid is always filled with the gradient.
    void setEnableGradiant(bool enabled) { isGradiant_ = enabled; }
    bool isGradiant() const { return isGradiant_; }
    void setHighlightBorder(bool highlight) { isHighlight_ = highlight; }
    bool isHighlight() const { return isHighlight_; }

    // Note the order: top, bottom, left, right.
    void setBorderColor(
        const UIColor& top, const UIColor& bottom, const UIColor& left, const UIColor& right);
    // The gradient's top and bottom colours.
    void setFillColor(const UIColor& top, const UIColor& bottom);

    void drawRect(const Rect& rect) override;

private:
    void drawTrapeZoidal(GraphicsContext* context, const Rect& rect) const;

    UIColor topBorderClr_ = UIColor::black();
    UIColor lefBorderClr_ = UIColor::black();
    UIColor rightBorderClr_ = UIColor::black();
    UIColor bottomBorderClr_ = UIColor::black();
    UIColor fillClr1_ = UIColor::black();
    UIColor fillClr2_ = UIColor::black();
    PolygonType polygonType_ = PolygonType::Triangle;
    bool isGradiant_ = false;
    bool isHighlight_ = false;
};
