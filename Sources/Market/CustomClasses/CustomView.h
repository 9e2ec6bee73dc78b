#pragma once

#include "Graphics/GraphicsContext.h"
#include "UIKit/UIView.h"

// A view that draws only its border, one point wide in the border colour.
class CustomView : public UIView {
public:
    using UIView::UIView;

    void drawRect(const Rect& rect) override;
    // The border of a drawing rectangle, one point in from its top.
    static void drawBorder(GraphicsContext* context, const Rect& rect);
};
