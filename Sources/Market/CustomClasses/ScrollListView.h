#pragma once

#include "Market/CustomClasses/ScrollView.h"
#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/WeakDelegate.h"

// The base of the simple drawn lists: a header row over data rows of equal height, ruled with
// solid and dashed lines, and a highlighted row the user picks by tapping. Subclasses give the
// rectangle, the row count, the data and the drawing of the header and the rows.
class ScrollListView : public ViewBase, public ScrollViewSizeReporter {
public:
    ScrollListView(const Rect& frame, ViewBaseController* controller);

    virtual int getRowHeight() const;
    virtual Rect getRealRect() const { return {}; }
    virtual int getDataCount() const { return 0; }
    virtual const void* getData() const { return nullptr; }
    virtual void drawHeadr(GraphicsContext*, const Rect&) {}
    virtual void drawData(GraphicsContext*, const Rect&) {}

    void attachSizeOperation(ScrollViewSizeInterface* listener) override
    {
        onviewsize.set(listener);
    }
    // Tells the click delegate of the list.
    void onclicked();

    // The data row under a point: -1 on the header or above; past the rows when below them.
    int caclCurSel(Point point) const;
    // The data row under a point, or -1 when no row lies there.
    int rowAt(Point point) const;
    int selectedRow() const { return selindex; }
    const Rect& rtreal() const { return rtreal_; }
    void setRtreal(const Rect& rect) { rtreal_ = rect; }

    void drawRect(const Rect& rect) override;
    // A tap highlights the row under it (none below the rows) and redraws; no delegate hears.
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;

protected:
    // Takes `rect` as the view's frame and tells the size listener, when it differs from the
    // rectangle drawn last (rtreal); the listener's content then follows.
    void resizeTo(const Rect& rect);
    void drawAsix(GraphicsContext* context, const Rect& rt);
    void drawCursor(GraphicsContext* context);
    ScrollViewSizeInterface* sizeListener() const { return onviewsize.get(); }

    int colcount = 6;
    int selindex = -1;

private:
    Rect rtreal_;
    WeakDelegate<ScrollViewSizeInterface> onviewsize;
};
