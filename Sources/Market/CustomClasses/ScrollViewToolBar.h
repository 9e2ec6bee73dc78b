#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/UIDelegate.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <string>
#include <vector>

class UIButton;
class UIControl;
class UIScrollView;

// What the owner of a category bar hears: an item tapped (the button's tag says which), and a
// fixed button tapped (its reported index).
class ScrollViewToolBarOperation : public UIDelegate {
public:
    virtual void scrollToolBarItemClick(UIButton& item, int barType) = 0;
    virtual void scrollToolBarBtnClick(UIButton& button, int buttonIndex) = 0;
};

// The category strip above a list: rounded text items that page sideways between a previous
// and a next arrow, with room for two fixed buttons at the left. The selected item is a white
// pill with dark text. The bar reports taps and changes nothing by itself: the owner decides
// what an item means and highlights it.
//
// The bar is laid out anew from its fields, item buttons included, at the layout after a field
// or the size changes, so the highlight lives in curSelIndex. The bar draws nothing itself.
class ScrollViewToolBar : public ViewBase {
public:
    // Reported by a fixed button that reports nothing.
    static constexpr int kNoIndex = -1;

    ScrollViewToolBar(const Rect& frame, ViewBaseController* controller);

    void layoutSubviews() override;
    bool drawsContent() const override { return false; }

    // The titles; the buttons follow at the next setScrollBarFrame or layout.
    void setScrollBarItems(std::vector<std::string> titles);
    int getCountOfItems() const { return int(scrollItemArray.size()); }
    void setItemWidthInBar(int width);
    int getItemWidthInBar() const { return itemWidth; }
    // Rebuilds the item buttons and the strip's pages.
    void setScrollBarFrame();
    // An index outside the items leaves every item plain.
    void setHighlightSelectedItem(int index);
    void setScrollBarContentsOffset(Point offset, bool animated);
    // Lays the bar out first when it needs it, so that the pages are as wide as the strip is for
    // the bar's size, then shows the page holding the item, without animation.
    void showPageOfItem(int index);
    Rect getScrollBarFrame() const;
    UIScrollView& getScrollBarObject() const { return *scrollBar; }
    void setScrollBarPagingEnabled(bool paging);

    void setBtn1Title(const std::string& title, int buttonIndex);
    void setBtn2Title(const std::string& title, int buttonIndex);
    int getBtn1Index() const { return btn1Index; }
    int getBtn2Index() const { return btn2Index; }
    // Whether the next layout leaves the fixed button out.
    void setBtn1Hidden(bool hidden);
    void setBtn2Hidden(bool hidden);
    void setPageBtnHidden(bool hidden);
    void setScrollBarType(int type) { barTypeIndex = type; }
    int getScrollBarType() const { return barTypeIndex; }
    void setBarButtonTagBeginPos(int tag);
    void setItemContentsEnable(bool enabled);
    void attach(ScrollViewToolBarOperation* operation) { operation_.set(operation); }

    const std::vector<std::shared_ptr<UIButton>>& itemButtons() const { return btnItemArray; }
    UIButton& previousPageButton() const { return *btnPrevPage; }
    UIButton& nextPageButton() const { return *btnNextPage; }

private:
    void scrollBarBtnAction(UIControl& sender);
    void scrollbarItemAction(UIControl& sender);
    void pageAction(UIControl& sender);

    // The width items are laid out and paged by: the owner's when it fits the strip, else the
    // strip's own (one item a page), so the pages never come out zero or undefined.
    double itemWidthInStrip() const;
    int itemsPerPage() const;
    void styleItem(UIButton& button, int index) const;
    // Adds a fixed button at x and its separator; returns the x after it.
    double placeFixedButton(const std::shared_ptr<UIButton>& button, double x, const Rect& rect);

    std::shared_ptr<UIView> baseBarView;
    std::shared_ptr<UIButton> btn1, btn2;
    std::shared_ptr<UIButton> btnNextPage, btnPrevPage;
    std::shared_ptr<UIScrollView> scrollBar;
    std::vector<std::string> scrollItemArray;
    std::vector<std::shared_ptr<UIButton>> btnItemArray;
    int btn1Index = kNoIndex;
    int btn2Index = kNoIndex;
    int barTypeIndex = 0;
    int itemWidth = 0;
    int curSelIndex = -1;
    int scrollBarBtnTag = 0;
    bool isHiddenBtn1 = false;
    bool isHiddenBtn2 = false;
    bool isUseItemContents = true;
    WeakDelegate<ScrollViewToolBarOperation> operation_;
};
