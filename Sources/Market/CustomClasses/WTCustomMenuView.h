#pragma once

#include "Market/CustomClasses/ViewBase.h"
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
class WTCustomMenuView : public ViewBase {
public:
    WTCustomMenuView(const Rect& frame, ViewBaseController* controller);

    void attach(WTCustomMenuOperation* operation) { operation_.set(operation); }
    void setRowNum(int rows) { m_rowNum = rows; }
    void setColNum(int columns) { m_colNum = columns; }
    void setMenuItemsArray(std::vector<std::string> titles) { menuItemsArray = std::move(titles); }
    // The cells of the last layout, in title order.
    const std::vector<std::shared_ptr<UIView>>& cellButtons() const { return btnItemArray; }

    void drawRect(const Rect& rect) override;

private:
    void drawAxis(GraphicsContext* context, const Rect& rect) const;
    void drawContents(const Rect& rect);
    void menuAcction(UIControl& sender);

    std::vector<std::string> menuItemsArray;
    std::vector<std::shared_ptr<UIView>> btnItemArray;
    int m_rowNum = 1;
    int m_colNum = 1;
    WeakDelegate<WTCustomMenuOperation> operation_;
};
