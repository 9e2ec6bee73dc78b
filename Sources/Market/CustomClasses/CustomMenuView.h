#pragma once

#include "Market/CustomClasses/GridMenuView.h"
#include "UIKit/UIColor.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CustomMenuMoreList;
class CustomMenuView;
class UIButton;
class UIControl;

// Told which cell of a grid menu was tapped; what the index means is the owner's business.
class CustomMenuOperation : public UIDelegate {
public:
    virtual void menuItemClick(CustomMenuView* menu, int index) = 0;
};

// The pop-up function menu of the screens: a dark rounded panel cut by thin lines into rows x
// columns of cells, each an icon with its title under it or a title alone. The owner places it
// at its hidden position and moves it between the hidden and the shown position; the menu
// never hides itself. With more than twelve titles and icons the twelfth cell reads "更多" and
// opens a list of the items from the twelfth on, in the window's pop-up layer.
class CustomMenuView : public GridMenuView {
public:
    // The most cells the grid shows.
    static constexpr int kMaxCells = 12;
    // A tap reaches the delegate this long after the touch, so the touch finishes first.
    static constexpr double kTapDelay = 0.05;

    CustomMenuView(const Rect& frame, ViewBaseController* controller);
    ~CustomMenuView() override;

    void attach(CustomMenuOperation* operation) { operation_.set(operation); }
    void setMenuItemsArray(std::vector<std::string> titles);
    void SetMenuItemsIcnArray(std::vector<std::string> iconNames);
    // True keeps the layer's own border colour instead of grey.
    void setHiddenBoder(bool hidden);
    void setFillColor(const UIColor& color);
    const UIColor& fillColor() const { return fillColor_; }
    void setMenuShowPos(Point point) { m_MenuShowPt = point; }
    void setMenuHiddenPos(Point point) { m_MenuHidePt = point; }
    Point menuShowPos() const { return m_MenuShowPt; }
    Point menuHiddenPos() const { return m_MenuHidePt; }
    void setBtnRect(Size size)
    {
        m_BtnSize = size;
        cellsChanged();
    }
    Size btnRect() const { return m_BtnSize; }

    // Moves the menu's top to the shown or the hidden position's y (0.3 s, ease-in, animated).
    void showMenuView(bool animated);
    void removeMenuView(bool animated);
    // The overflow list: raised in the pop-up layer of the view's window so that its bottom meets
    // the menu's, and lowered out of sight.
    void showInView(UIView* view);
    void hiddenMoreMenuView(bool animated);
    bool isMoreMenu() const { return isMoreMenu_; }
    const CustomMenuMoreList& moreList() const { return *moreList_; }

protected:
    void drawAxis(GraphicsContext* context, const Rect& rect) const override;
    void placeCells(const Rect& rect) override;

private:
    void styleFrame();
    std::optional<std::string> iconNameAt(size_t index) const;
    void fillMoreList();
    void menuAcction(UIControl& sender);
    void menuMoreAcction();
    void menuItemAction(int index);
    void menuMoreItemAction();
    void moveTopTo(double y, bool animated);

    std::vector<std::string> menuItemsIcnArray;
    std::shared_ptr<CustomMenuMoreList> moreList_;
    UIColor fillColor_{0.076f, 0.076f, 0.076f, 0.95f};
    Size m_BtnSize{70, 55};
    Point m_MenuShowPt;
    Point m_MenuHidePt;
    bool isShowBorder = false;
    bool isMoreMenu_ = false;
    WeakDelegate<CustomMenuOperation> operation_;
};
