/*
 * Builds a horizontal bar of up to two fixed buttons, a page button at either side, and a
 * scrolling strip of titled items between them. Setters for titles, item width and visibility
 * store their value and request layout; the layout pass then empties the bar, places its parts
 * from left to right and recreates the item buttons for the strip width that results. Selection is
 * kept as an index, so it survives such a rebuild. Taps on fixed buttons and items go to the
 * operation object, while page taps move the strip directly.
 */
#include "Market/CustomClasses/ScrollViewToolBar.h"

#include "Market/CustomClasses/PageStrip.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIScrollView.h"

#include <algorithm>

namespace {

constexpr int kFontSize = 14;
constexpr double kFixedButtonWidth = 40;
constexpr double kPageButtonWidth = 30;
// A selected item is a pill this much shorter than the strip, centred in it.
constexpr double kPillInset = 5;

// Item buttons carry tags from their own configurable start, which may overlap these values
// without harm because they are wired to a different action.
enum ButtonTag { kFixedButton1 = 0, kFixedButton2 = 1, kPreviousPage = 2, kNextPage = 3 };

const UIColor kFixedButtonColour{98 / 255.0f, 117 / 255.0f, 148 / 255.0f, 0.8f};
const UIColor kSelectedTitle{1 / 3.0f, 1 / 3.0f, 1 / 3.0f, 1};
const UIColor kPlainTitle{1, 1, 1, 0.6f};

std::shared_ptr<UIImageView> stretchedImage(const char* name, const Rect& frame)
{
    auto view = std::make_shared<UIImageView>(frame);
    view->setImage(UIImage::imageNamed(name)->stretchableImage(0, 0));
    return view;
}

std::shared_ptr<UIButton> makeFixedButton(const Rect& frame, int tag)
{
    auto button = std::make_shared<UIButton>(frame);
    button->setBackgroundColor(kFixedButtonColour);
    button->titleLabel().setFont(UIFont::boldSystem(kFontSize));
    button->setTitleColor(UIColor::white(), UIControlStateNormal);
    button->setTitleColor({0.5f, 0.5f, 0.5f, 1}, UIControlStateHighlighted);
    button->setTag(tag);
    return button;
}

std::shared_ptr<UIButton> makePageButton(const Rect& frame, const char* image, int tag)
{
    auto button = std::make_shared<UIButton>(frame);
    button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    button->setShowsTouchWhenHighlighted(true);
    button->setTag(tag);
    return button;
}

}  // namespace

// The frames given here are provisional: layoutSubviews sets them again from the current bounds
// and the hidden flags.
ScrollViewToolBar::ScrollViewToolBar(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    setFontSize(kFontSize);
    const double w = frame.width;
    const double h = frame.height;
    baseBarView = std::make_shared<UIView>(Rect{0, 0, w, h});
    btn1 = makeFixedButton({0, 1, 45, h - 2}, kFixedButton1);
    btn2 = makeFixedButton({45, 1, 45, h - 2}, kFixedButton2);
    btnPrevPage = makePageButton({90, 0, kPageButtonWidth, h}, "Left_TR.png", kPreviousPage);
    btnNextPage =
        makePageButton({w - kPageButtonWidth, 0, kPageButtonWidth, h}, "Right_TR.png", kNextPage);
    for (const auto& button : {btn1, btn2})
        button->addAction(
            this, &ScrollViewToolBar::scrollBarBtnAction, UIControlEventTouchUpInside);
    for (const auto& button : {btnPrevPage, btnNextPage})
        button->addAction(this, &ScrollViewToolBar::pageAction, UIControlEventTouchUpInside);
    scrollBar = std::make_shared<UIScrollView>(Rect{120, 0, w - 150, h});
    scrollBar->setBackgroundColor(UIColor::clear());
    scrollBar->setPagingEnabled(true);
    scrollBar->setShowsHorizontalScrollIndicator(false);
    scrollBar->setShowsVerticalScrollIndicator(false);
    // A touch is held back briefly so that a swipe starting on an item can scroll; once an item
    // has received the touch, the next setting keeps dragging from taking it away.
    scrollBar->setDelaysContentTouches(true);
    scrollBar->setCanCancelContentTouches(false);
    addSubview(baseBarView);
}

void ScrollViewToolBar::layoutSubviews()
{
    const Rect rect = bounds();
    baseBarView->setFrame(rect);
    for (const auto& button : btnItemArray)
        button->removeFromSuperview();
    // The separator and divider images are created anew in each pass, so without this they would
    // pile up. The buttons and the strip outlive their removal because the bar holds them itself.
    while (!baseBarView->subviews().empty())
        baseBarView->subviews().back()->removeFromSuperview();

    baseBarView->addSubview(stretchedImage("seperator.png", rect));
    // x is the next free left edge. In a bar 320 wide with both fixed buttons shown it goes 0, 40,
    // 80, then 110 after the page button, leaving the strip 320 - 110 - 30 = 180; with both hidden
    // the strip gets 260.
    double x = 0;
    if (!isHiddenBtn1)
        x = placeFixedButton(btn1, x, rect);
    if (!isHiddenBtn2)
        x = placeFixedButton(btn2, x, rect);
    btnPrevPage->setFrame({x, rect.y, kPageButtonWidth, rect.height});
    btnNextPage->setFrame({rect.width - kPageButtonWidth, rect.y, kPageButtonWidth, rect.height});
    x += kPageButtonWidth;
    baseBarView->addSubview(btnPrevPage);
    baseBarView->addSubview(btnNextPage);

    scrollBar->setFrame({x, rect.y, rect.width - x - kPageButtonWidth, rect.height});
    // Has to follow the strip's new frame, since item widths, items per page and content size are
    // all computed from its bounds.
    setScrollBarFrame();
    // Above the background, beneath the fixed buttons.
    baseBarView->insertSubview(scrollBar, 1);
}

// Returns the left edge for whatever comes next. The divider covers the button's last point, so it
// takes no width of its own.
double ScrollViewToolBar::placeFixedButton(
    const std::shared_ptr<UIButton>& button, double x, const Rect& rect)
{
    button->setFrame({x, 1, kFixedButtonWidth, rect.height - 2});
    baseBarView->addSubview(button);
    x += kFixedButtonWidth;
    baseBarView->addSubview(stretchedImage("BG_ScrollView.png", {x - 1, rect.y, 1, rect.height}));
    return x;
}

// The item buttons still show the old titles until the next layout pass replaces them.
void ScrollViewToolBar::setScrollBarItems(std::vector<std::string> titles)
{
    scrollItemArray = std::move(titles);
    setNeedsLayout();
}

void ScrollViewToolBar::setItemWidthInBar(int width)
{
    itemWidth = width;
    setNeedsLayout();
}

void ScrollViewToolBar::setBtn1Hidden(bool hidden)
{
    isHiddenBtn1 = hidden;
    setNeedsLayout();
}

void ScrollViewToolBar::setBtn2Hidden(bool hidden)
{
    isHiddenBtn2 = hidden;
    setNeedsLayout();
}

void ScrollViewToolBar::setBarButtonTagBeginPos(int tag)
{
    scrollBarBtnTag = tag;
    setNeedsLayout();
}

void ScrollViewToolBar::setItemContentsEnable(bool enabled)
{
    isUseItemContents = enabled;
    setNeedsLayout();
}

// A width that is zero, negative or wider than the strip falls back to the whole strip, one item
// per page. In a strip of 180, a width of 60 is used as it is, while 200 becomes 180.
double ScrollViewToolBar::itemWidthInStrip() const
{
    const double stripWidth = scrollBar->bounds().width;
    return itemWidth > 0 && itemWidth <= stripWidth ? itemWidth : stripWidth;
}

// Never returns less than 1, because showPageOfItem divides by it; a strip without width also
// gives 1. A strip of 180 with items of 60 holds 3.
int ScrollViewToolBar::itemsPerPage() const
{
    const double width = itemWidthInStrip();
    return width > 0 ? std::max(1, int(scrollBar->bounds().width / width)) : 1;
}

void ScrollViewToolBar::setScrollBarFrame()
{
    for (const auto& button : btnItemArray)
        button->removeFromSuperview();
    btnItemArray.clear();

    const Size strip = scrollBar->bounds().size();
    // Without item contents no buttons are made, yet the content size below still counts the
    // titles, so the strip can be paged all the same.
    if (isUseItemContents) {
        for (std::size_t i = 0; i < scrollItemArray.size(); ++i) {
            auto button = std::make_shared<UIButton>();
            button->setTitle(scrollItemArray[i], UIControlStateNormal);
            button->setTag(scrollBarBtnTag + int(i));
            button->addAction(
                this, &ScrollViewToolBar::scrollbarItemAction, UIControlEventTouchUpInside);
            button->setShowsTouchWhenHighlighted(true);
            // Half the pill's height, which makes its ends semicircles: a strip 40 high gives a
            // pill of 30 and a radius of 15.
            button->layer().setCornerRadius((strip.height - 2 * kPillInset) / 2);
            button->setClipsToBounds(true);
            styleItem(*button, int(i));
            scrollBar->addSubview(button);
            btnItemArray.push_back(std::move(button));
        }
    }
    const int items = int(scrollItemArray.size());
    scrollBar->setContentSize(
        {double(int(PageStrip::pageCount(items, itemsPerPage()) * strip.width)), strip.height});
}

// Takes effect at once, without a layout pass. All items are restyled so that the former selection
// turns plain again; an index that matches no item leaves none highlighted. The strip is not
// scrolled.
void ScrollViewToolBar::setHighlightSelectedItem(int index)
{
    curSelIndex = index;
    for (std::size_t i = 0; i < btnItemArray.size(); ++i)
        styleItem(*btnItemArray[i], int(i));
}

// Sets the frame as well as the look, since the two states differ in size. With items 60 wide in a
// strip 40 high, item 2 is at x 120, y 5, sized 60 by 30 when selected, and at x 119, y 0, sized
// 62 by 40 when plain.
void ScrollViewToolBar::styleItem(UIButton& button, int index) const
{
    const double width = itemWidthInStrip();
    const double height = scrollBar->bounds().height;
    const double x = index * width;
    if (index == curSelIndex) {
        button.setTitleColor(kSelectedTitle, UIControlStateNormal);
        button.titleLabel().setFont(UIFont::boldSystem(fontsize - 1));
        button.setBackgroundColor(UIColor::white());
        button.setFrame({x, kPillInset, width, height - 2 * kPillInset});
    } else {
        button.setTitleColor(kPlainTitle, UIControlStateNormal);
        button.titleLabel().setFont(UIFont::boldSystem(fontsize));
        button.setBackgroundColor(UIColor::clear());
        button.setFrame({x - 1, 0, width + 2, height});
    }
}

void ScrollViewToolBar::setScrollBarContentsOffset(Point offset, bool animated)
{
    scrollBar->setContentOffset(offset, animated);
}

void ScrollViewToolBar::showPageOfItem(int index)
{
    // A pending change of titles, item width or hidden buttons would otherwise leave the old strip
    // width and content size in the calculation.
    layoutIfNeeded();
    const double page = scrollBar->bounds().width;
    // The integer division picks the page: with 3 items per page and a strip of 180, item 7 is on
    // page 2, at offset 360.
    scrollBar->setContentOffset({(index / itemsPerPage()) * page, 0});
}

Rect ScrollViewToolBar::getScrollBarFrame() const
{
    return scrollBar->frame();
}

void ScrollViewToolBar::setScrollBarPagingEnabled(bool paging)
{
    scrollBar->setPagingEnabled(paging);
}

// The index is what a tap reports to the operation object; with kNoIndex the button shows its
// title but its taps are ignored.
void ScrollViewToolBar::setBtn1Title(const std::string& title, int buttonIndex)
{
    btn1->setTitle(title, UIControlStateNormal);
    btn1Index = buttonIndex;
}

void ScrollViewToolBar::setBtn2Title(const std::string& title, int buttonIndex)
{
    btn2->setTitle(title, UIControlStateNormal);
    btn2Index = buttonIndex;
}

// Layout reserves the page buttons' width even while they are hidden, so the strip does not grow.
void ScrollViewToolBar::setPageBtnHidden(bool hidden)
{
    btnPrevPage->setHidden(hidden);
    btnNextPage->setHidden(hidden);
}

void ScrollViewToolBar::scrollBarBtnAction(UIControl& sender)
{
    ScrollViewToolBarOperation* operation = operation_.get();
    if (operation == nullptr)
        return;
    const int index = sender.tag() == kFixedButton1 ? btn1Index : btn2Index;
    if (index != kNoIndex)
        operation->scrollToolBarBtnClick(static_cast<UIButton&>(sender), index);
}

// The item tapped is told by the sender's tag, which is the tag start plus the item's position.
// The highlight does not move here; that takes a call to setHighlightSelectedItem.
void ScrollViewToolBar::scrollbarItemAction(UIControl& sender)
{
    if (ScrollViewToolBarOperation* operation = operation_.get())
        operation->scrollToolBarItemClick(static_cast<UIButton&>(sender), barTypeIndex);
}

void ScrollViewToolBar::pageAction(UIControl& sender)
{
    // Any other tag would be taken for the previous page below, where only kNextPage is tested.
    if (sender.tag() != kPreviousPage && sender.tag() != kNextPage)
        return;
    // Without titles there is no page to go to.
    const Point offset = scrollBar->contentOffset();
    // When no target offset comes back the strip stays where it is.
    if (const auto x = PageStrip::flipped(offset.x, scrollBar->bounds().width,
            scrollBar->contentSize().width, sender.tag() == kNextPage))
        scrollBar->setContentOffset({*x, offset.y}, true);
}
