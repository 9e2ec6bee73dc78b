/*
 * Frames its area with a border and reports each finished touch to the delegate before handing it
 * to the base class.
 */
#include "Market/View/MinContainerView.h"

#include "Market/DataProvider/RecordFormat.h"
#include "UIKit/UITouch.h"
#include "Market/CustomClasses/Gdip.h"

MinContainerView::MinContainerView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    // A clear background leaves the panels beneath visible.
    setBackgroundColor(UIColor::clear());
}

void MinContainerView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr)
        return;
    const Rect rt = bounds();
    Gdip::drawRect2(context, Rect{rt.x, rt.y + 1, rt.width - 1, rt.height - 1},
        RecordFormat::namedColor("clrBorder"), 1);
}

void MinContainerView::touchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    // An empty touch set is still reported, with a null view, so the delegate must expect one.
    if (ViewOperation* owner = m_operation.get())
        owner->onClicked(this, touches.empty() ? nullptr : touches.front()->view());
    ViewBase::touchesEnded(touches, event);
}
