#pragma once

#include "Market/CustomClasses/GridMenuView.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <string>
#include <vector>

class UIButton;
class UIControl;

// Told, at once, which cell of the trade menu was tapped: the cell's button, tagged with its index.
class WTCustomMenuOperation : public UIDelegate {
public:
    virtual void WTmenuItemClick(UIButton* sender) = 0;
};

// The trade shortcuts of the stock chart pages: a dark translucent strip cut by thin lines into
// rows x columns of title-only cells. Every title gets a cell, in the grid's row order, even
// past the last row; the owner slides the strip in and out.
class WTCustomMenuView : public GridMenuView {
public:
    WTCustomMenuView(const Rect& frame, ViewBaseController* controller);

    void attach(WTCustomMenuOperation* operation) { operation_.set(operation); }
    void setMenuItemsArray(std::vector<std::string> titles)
    {
        menuItemsArray = std::move(titles);
        cellsChanged();
    }

protected:
    void drawAxis(GraphicsContext* context, const Rect& rect) const override;
    void placeCells(const Rect& rect) override;

private:
    void menuAcction(UIControl& sender);

    WeakDelegate<WTCustomMenuOperation> operation_;
};
