/*
 * Builds a bar of grouped buttons from stored descriptions and slides the groups sideways to open
 * one. Descriptions and measures are stored first; the next layout pass drops the earlier views,
 * builds a container, strip and item buttons for each group in key order, then opens the chosen
 * group through the virtual expandToolBar. Taps come back through button tags: an item tap moves
 * the highlight, a group tap opens a group, and a flip tap scrolls a page. The group list and the
 * flat item button array are rebuilt together, because each group finds its buttons by an index
 * into that array.
 */
#include "Market/CustomClasses/CustomToolBar.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/PageStrip.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIViewAnimation.h"
#include "Util/Util.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr UIColor kPressedTitleColor{0.5f, 0.5f, 0.5f, 1};
constexpr UIColor kSelectedItemTitle{0.333f, 0.333f, 0.333f, 1};
// White at 60% opacity, so unselected titles look dimmer than the group titles.
constexpr UIColor kItemTitle{1, 1, 1, 0.6f};
constexpr const char* kBarPicture = "BG_32H.png";

// Drops the fraction toward zero, so 359.9 gives 359 and -0.5 gives 0. The value has to fit an
// int.
int cut(double value)
{
    return static_cast<int>(value);
}

// The x at which a strip shows the page holding an item; a strip with no width has one page.
double pageStart(double itemWidth, int item, double stripWidth)
{
    if (stripWidth <= 0) {
        return 0;
    }
    // Rounds down to a whole page. With items 60 wide in a strip of 240, item 5 starts at 300,
    // which is 1.25 pages, so the result is 240, the start of the second page.
    return cut(cut(itemWidth * item) / stripWidth) * stripWidth;
}

}  // namespace

CustomToolBar::CustomToolBar(const Rect& frame, ViewBaseController*)
    : UIView(frame)
{
    baseView = std::make_shared<UIView>(Rect{0, 0, frame.width, frame.height});
    baseView->setBackgroundColor(UIColor::clear());
    addSubview(baseView);
    // Made once and kept; layoutSubviews puts it in place, since the choice to hide it can still
    // change before then.
    infoBGView = makeBackground({0, 0, frame.width, frame.height});
}

CustomToolBar::~CustomToolBar() = default;

void CustomToolBar::addDicObject(CustomToolBarGroup group, int key)
{
    // A key used before replaces that group. The group's index comes from the order of the keys,
    // not of the calls: keys 10 and then 3 make the group with key 3 group 0.
    groups_[key] = std::move(group);
    setNeedsLayout();
}

// Appends to the tags already there. btnItemAction takes the first range that ends above a tag, so
// the tags have to be in ascending order over all calls. They are read at a tap, so no layout is
// asked for.
void CustomToolBar::addBeginTagObjectsFromArray(const std::vector<int>& tags)
{
    itemBeginTagArray.insert(itemBeginTagArray.end(), tags.begin(), tags.end());
}

void CustomToolBar::clearData()
{
    groups_.clear();
    itemBeginTagArray.clear();
    btnSelArray.clear();
    laidOut_.clear();
    dueHighlights_.clear();
    setNeedsLayout();
}

// The built groups stay in laidOut_, so the group getters still answer until the next layout
// replaces them.
void CustomToolBar::clearViews()
{
    takeViewsOff();
    setNeedsLayout();
}

void CustomToolBar::takeViewsOff()
{
    infoBGView->removeFromSuperview();
    for (const LaidOutGroup& laid : laidOut_) {
        laid.container->removeFromSuperview();
        laid.strip->removeFromSuperview();
    }
}

std::shared_ptr<UIImageView> CustomToolBar::makeBackground(const Rect& frame) const
{
    auto view = std::make_shared<UIImageView>(frame);
    // Zero caps leave no fixed edge, so the whole picture stretches to the frame.
    view->setImage(UIImage::imageNamed(kBarPicture)->stretchableImage(0, 0));
    return view;
}

void CustomToolBar::styleGroupTitle(UIButton& button) const
{
    button.setTitleColor(UIColor::white(), UIControlStateNormal);
    button.setTitleColor(kPressedTitleColor, UIControlStateHighlighted);
    styleTitle(button);
}

void CustomToolBar::styleTitle(UIButton& button) const
{
    // The font size is read here, so a change to it shows on buttons styled afterwards.
    button.titleLabel().setFont(StandardFonts::GetBoldSysFont2(fontsize));
    button.titleLabel().setTextAlignment(TextAlignment::Center);
}

// Null for an index that was not built. The view belongs to laidOut_, which the next layout
// empties, so callers should fetch it again instead of keeping the pointer.
UIView* CustomToolBar::groupContainer(int group) const
{
    return hasGroup(group) ? laidOut_[size_t(group)].container.get() : nullptr;
}

UIScrollView* CustomToolBar::groupStrip(int group) const
{
    return hasGroup(group) ? laidOut_[size_t(group)].strip.get() : nullptr;
}

UIButton* CustomToolBar::groupButton(int group) const
{
    return hasGroup(group) ? laidOut_[size_t(group)].groupButton.get() : nullptr;
}

UIButton* CustomToolBar::flipButton(int group, bool right) const
{
    if (!hasGroup(group)) {
        return nullptr;
    }
    const LaidOutGroup& laid = laidOut_[size_t(group)];
    // Null as well for a group that does not page, since it gets no flip buttons.
    return (right ? laid.rightFlip : laid.leftFlip).get();
}

UIButton* CustomToolBar::itemButton(int group, int item) const
{
    if (!hasGroup(group)) {
        return nullptr;
    }
    const LaidOutGroup& laid = laidOut_[size_t(group)];
    if (item < 0 || size_t(item) >= laid.description.items.size()) {
        return nullptr;
    }
    // The array runs on over all groups: after a group of 4 items the next has firstItem 4, so its
    // item 2 is entry 6.
    return btnSelArray[size_t(laid.firstItem + item)].get();
}

int CustomToolBar::highlightedItem(int group) const
{
    return hasGroup(group) ? laidOut_[size_t(group)].selected : -1;
}

// --- Layout -----------------------------------------------------------------------------------

void CustomToolBar::layoutSubviews()
{
    const Rect rect = bounds();
    // Has to come before laidOut_ is emptied, because that list is how the old containers are
    // found.
    takeViewsOff();
    btnSelArray.clear();
    laidOut_.clear();
    if (!isHiddenBackgroundImg) {
        // Index 0 keeps the picture beneath everything else in baseView.
        baseView->insertSubview(infoBGView, 0);
    }
    const double width = cut(rect.width);
    const double height = cut(rect.height);
    const int count = static_cast<int>(groups_.size());
    int index = 0;
    for (const auto& [key, described] : groups_) {
        // A copy, so a highlight that was set while the layout was due applies to this layout
        // alone and the stored description keeps its own selIndex.
        CustomToolBarGroup group = described;
        if (const auto due = dueHighlights_.find(index); due != dueHighlights_.end()) {
            group.selIndex = due->second;
        }
        layOutGroup(group, index++, count, width, height);
    }
    // Dropped once shown; otherwise a later layout would put an old highlight over a new
    // description.
    dueHighlights_.clear();
    if (count > 0) {
        // Virtual, so a subclass opens the group its own way. An index outside the built groups
        // opens none.
        expandToolBar(curGroupBtnIndex, false);
    }
}

// In a bar 480 wide with three groups, 60-wide group buttons and 30-wide flip buttons, group 1 has
// its container at x 60, 360 wide. Its paged strip starts at 90 and is 240 wide, and the right
// flip button at 330 ends exactly at the container's edge. Strip and flip positions are relative
// to the container.
CustomToolBar::GroupFrames CustomToolBar::groupFrames(
    int group, int count, double width, double height, bool pages) const
{
    const double gbw = nGroupBtnWidth;
    const double fw = nFlipPageBtnWidth;
    GroupFrames frames;
    frames.container = {group * gbw, 0, width - (count - 1) * gbw, height};
    frames.strip = pages ? Rect{gbw + fw, 0, width - count * gbw - 2 * fw, height}
                         : Rect{gbw, 0, width - count * gbw, height};
    frames.leftFlipX = gbw;
    frames.rightFlipX = gbw + fw + frames.strip.width;
    return frames;
}

// Runs before the strip is added, so the picture lies behind both the group button and the items.
void CustomToolBar::decorateContainer(LaidOutGroup& laid, double height)
{
    UIView& container = *laid.container;
    container.setBackgroundColor(UIColor::black());
    if (!isHiddenBackgroundImg) {
        container.addSubview(makeBackground(container.bounds()));
    }
    auto button = std::make_shared<UIButton>(Rect{3, 3, nGroupBtnWidth - 5, height - 6});
    button->setBackgroundImage(UIImage::imageNamed(kGroupButtonPicture), UIControlStateNormal);
    button->setTitle(laid.description.title, UIControlStateNormal);
    styleGroupTitle(*button);
    button->setTag(laid.description.btnBeginTag);
    button->addAction(this, &CustomToolBar::grouBtnAction, UIControlEventTouchUpInside);
    container.addSubview(button);
    laid.groupButton = button;
}

// Items touch sideways, with 5 left free above and below: a height of 32 gives a pill 22 high.
Rect CustomToolBar::itemFrame(int item, double height) const
{
    return {itemWidth_ * item, 5, itemWidth_, height - 10};
}

double CustomToolBar::itemCornerRadius(double height) const
{
    // Half a point less than half the pill's height: 10.5 for a pill of 22.
    return (height - 10) * 0.5 - 0.5;
}

// A strip narrower than one item, or items without a width, still hold one a page.
int CustomToolBar::itemsPerPage(double stripWidth) const
{
    if (itemWidth_ <= 0) {
        return 1;
    }
    return std::max(1, cut(stripWidth / itemWidth_));
}

void CustomToolBar::finishGroup(LaidOutGroup& laid)
{
    // Containers are added in group order, so each lies over the earlier ones. This is what lets a
    // group cover the strip of the group before it, leaving that one's button in view.
    baseView->addSubview(laid.container);
}

void CustomToolBar::layOutGroup(
    const CustomToolBarGroup& group, int index, int count, double width, double height)
{
    LaidOutGroup laid;
    laid.description = group;
    laid.selected = group.selIndex;
    // Decided by the number of items, not by their width: with the limit at 5, a sixth item brings
    // in the flip buttons and the narrower strip.
    laid.pages = static_cast<int>(group.items.size()) > nScrollItemCount;
    const GroupFrames frames = groupFrames(index, count, width, height, laid.pages);
    laid.container = std::make_shared<UIView>(frames.container);
    laid.strip = std::make_shared<UIScrollView>(frames.strip);
    // Paging rests at multiples of the strip's width, which is why pageStart returns such
    // multiples.
    laid.strip->setPagingEnabled(true);
    laid.strip->setDelaysContentTouches(true);
    laid.strip->setShowsHorizontalScrollIndicator(false);
    decorateContainer(laid, height);
    if (laid.pages) {
        addFlipButtons(laid, frames, height);
    }
    // Has to be set before addItems and itemsPerPage, which both measure with itemWidth_.
    itemWidth_ = nScrollItemWidth;
    // The pill's height follows the bar's height before it is cut.
    addItems(laid, bounds().height);

    const double stripWidth = frames.strip.width;
    double contentWidth = stripWidth;
    if (laid.pages) {
        // Hides the parameter of the same name: this one counts items, the parameter groups.
        const int count = static_cast<int>(group.items.size());
        const int perPage = itemsPerPage(stripWidth);
        // A whole number of strip widths, so a partly filled last page can still be scrolled fully
        // into view.
        contentWidth = cut(PageStrip::pageCount(count, perPage) * stripWidth);
        if (group.selIndex != -1) {
            laid.strip->setContentOffset(
                {pageStart(itemWidth_, group.selIndex, stripWidth), 0}, false);
        }
    }
    laid.strip->setContentSize({contentWidth, height});
    laid.container->addSubview(laid.strip);
    laidOut_.push_back(std::move(laid));
    // Gets the stored group, since the local one was moved from on the line before.
    finishGroup(laidOut_.back());
}

void CustomToolBar::addFlipButtons(LaidOutGroup& laid, const GroupFrames& frames, double height)
{
    // Both buttons share one handler, which tells them apart by tag.
    const auto make = [&](double x, const char* picture, int tag) {
        auto button = std::make_shared<UIButton>(Rect{x, 2, nFlipPageBtnWidth, height - 4});
        button->setImage(UIImage::imageNamed(picture), UIControlStateNormal);
        button->setShowsTouchWhenHighlighted(true);
        button->setTag(tag);
        button->addAction(this, &CustomToolBar::pageAction, UIControlEventTouchUpInside);
        laid.container->addSubview(button);
        return button;
    };
    laid.leftFlip = make(frames.leftFlipX, "Left_TR.png", laid.description.btnBeginTag + 1);
    laid.rightFlip = make(frames.rightFlipX, "Right_TR.png", laid.description.btnBeginTag + 2);
}

void CustomToolBar::addItems(LaidOutGroup& laid, double height)
{
    // Taken before this group's buttons are appended, so it is the index of the first of them.
    laid.firstItem = static_cast<int>(btnSelArray.size());
    const auto& items = laid.description.items;
    for (size_t j = 0; j < items.size(); ++j) {
        auto item = std::make_shared<UIButton>(itemFrame(int(j), height));
        item->setTitle(items[j], UIControlStateNormal);
        item->setTitleColor(kItemTitle, UIControlStateNormal);
        item->setTitleColor(kSelectedItemTitle, UIControlStateSelected);
        styleTitle(*item);
        item->setShowsTouchWhenHighlighted(true);
        item->setTag(laid.description.itemBeginTag + int(j));
        item->addAction(this, &CustomToolBar::btnItemAction, UIControlEventTouchUpInside);
        item->layer().setCornerRadius(itemCornerRadius(height));
        item->setClipsToBounds(true);
        // Compares with the description's selIndex, so -1 leaves every item plain.
        styleItem(*item, int(j) == laid.description.selIndex);
        laid.strip->addSubview(item);
        btnSelArray.push_back(item);
    }
}

// The selected item has a dark title on a white pill, the others a light title on none.
void CustomToolBar::styleItem(UIButton& item, bool selected)
{
    item.setSelected(selected);
    item.setBackgroundColor(selected ? UIColor::white() : UIColor::clear());
}

// --- Opening, highlight and scrolling ----------------------------------------------------------

void CustomToolBar::moveContainerTo(int group, double x)
{
    UIView& container = *laidOut(group).container;
    Rect f = container.frame();
    f.x = x;
    container.setFrame(f);
}

// A group sits either at its left place or at its right one. In a bar of 480 with three 60-wide
// buttons, group 1 belongs at 60 or at 360. At 60 it is opened by pushing the later groups right;
// at 360 it is pulled left along with the groups before it. Right after a layout all groups are at
// the left.
void CustomToolBar::expandToolBar(int group, bool animated)
{
    if (!hasGroup(group)) {
        return;
    }
    const double width = bounds().width;
    const int rightEnd = cut(width - (groupCount() - group) * nGroupBtnWidth);
    if (cut(laidOut(group).container->frame().x) < rightEnd) {
        expandRight(group, animated);
    } else {
        expandLeft(group, animated);
    }
    scrollToHighlight(laidOut(group), animated);
}

void CustomToolBar::expandLeft(int group, bool animated)
{
    if (!hasGroup(group)) {
        return;
    }
    inOpeningBlock("exLeftAnimation", animated, [&] {
        // The groups before this one move too, as they may also be at the right end; those already
        // in place keep their x.
        for (int i = 0; i <= group; ++i) {
            moveContainerTo(i, i * nGroupBtnWidth);
        }
    });
}

void CustomToolBar::expandRight(int group, bool animated)
{
    if (!hasGroup(group)) {
        return;
    }
    const double width = bounds().width;
    inOpeningBlock("exRightAnimation", animated, [&] {
        for (int i = groupCount() - 1; i > group; --i) {
            // The last group goes to one button width from the right edge, so just its button
            // shows and the rest of its container runs past the bar.
            moveContainerTo(i, width - (groupCount() - i) * nGroupBtnWidth);
        }
    });
}

// The changes run before this returns in both cases, so callers may capture locals by reference.
void CustomToolBar::inOpeningBlock(
    const char* name, bool animated, const std::function<void()>& changes)
{
    if (!animated) {
        changes();
        return;
    }
    UIViewAnimation::beginAnimations(name);
    UIViewAnimation::setAnimationDuration(kOpenSeconds);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseInOut);
    changes();
    UIViewAnimation::commitAnimations();
}

void CustomToolBar::scrollToHighlight(const LaidOutGroup& laid, bool animated)
{
    if (laid.pages) {
        const double x =
            pageStart(nScrollItemWidth, std::max(laid.selected, 0), laid.strip->frame().width);
        laid.strip->setContentOffset({x, 0}, animated);
    }
}

void CustomToolBar::setSelBtnStatus(int group, int item)
{
    // Checked against the descriptions, since before the first layout laidOut_ is still empty;
    // this also keeps the std::next below within the map.
    if (group < 0 || group >= static_cast<int>(groups_.size())) {
        return;
    }
    if (needsLayout()) {
        const CustomToolBarGroup& described = std::next(groups_.begin(), group)->second;
        dueHighlights_[group] = item >= 0 && size_t(item) < described.items.size() ? item : -1;
    }
    if (!hasGroup(group)) {
        return;
    }
    LaidOutGroup& laid = laidOut(group);
    const int begin = laid.description.itemBeginTag;
    for (const auto& button : btnSelArray) {
        const int tag = button->tag();
        // The array holds all groups' buttons, so the others are skipped by tag: a group beginning
        // at 50 owns 50 to 99.
        if (tag < begin || tag >= begin + kTagsPerGroup) {
            continue;
        }
        const bool selected = tag == begin + item;
        // Buttons already in the right state are left alone, so moving a highlight restyles just
        // the old and the new item.
        if (button->isSelected() != selected) {
            styleItem(*button, selected);
        }
        if (selected) {
            // On top of its strip, so the highlighted pill is never under a neighbour.
            if (UIView* strip = button->superview()) {
                strip->bringSubviewToFront(button.get());
            }
            laid.selected = item;
        }
    }
}

void CustomToolBar::setToolBarOffset(int group, int item)
{
    if (hasGroup(group) && laidOut(group).pages) {
        UIScrollView& strip = *laidOut(group).strip;
        strip.setContentOffset({pageStart(nScrollItemWidth, item, strip.frame().width), 0}, false);
    }
}

void CustomToolBar::setToolBarOffsetToPage(int group, int page)
{
    if (hasGroup(group)) {
        UIScrollView& strip = *laidOut(group).strip;
        strip.setContentOffset({page * strip.frame().width, 0}, false);
    }
}

// --- Taps ---------------------------------------------------------------------------------------

void CustomToolBar::btnItemAction(UIControl& sender)
{
    const int tag = sender.tag();
    int beginTag = itemBeginTagArray.empty() ? -1 : itemBeginTagArray.front();
    for (const int begin : itemBeginTagArray) {
        // The first range that ends above the tag is taken. With begin tags 0, 50 and 100, tag 57
        // fails 57 < 50 and passes 57 < 100, which gives group 1, item 7. If no range matches, the
        // delegate gets the first begin tag, or -1 when the list is empty.
        if (tag < begin + kTagsPerGroup) {
            beginTag = begin;
            setSelBtnStatus(begin / kTagsPerGroup, tag - begin);
            break;
        }
    }
    if (CustomToolBarOperation* operation = operation_.get()) {
        operation->customToolBarItemClick(this, static_cast<UIButton*>(&sender), beginTag);
    }
}

void CustomToolBar::grouBtnAction(UIControl& sender)
{
    for (int g = 0; g < groupCount(); ++g) {
        if (laidOut(g).description.btnBeginTag == sender.tag()) {
            expandToolBar(g, true);
            break;
        }
    }
    // Told even when no group has the sender's tag.
    if (CustomToolBarOperation* operation = operation_.get()) {
        operation->groupBtnClick(this, static_cast<UIButton*>(&sender));
    }
}

// The flip buttons wrap around: left of the first page is the last, right of the last the first.
void CustomToolBar::pageAction(UIControl& sender)
{
    const int tag = sender.tag();
    for (int g = 0; g < groupCount(); ++g) {
        const int btnBegin = laidOut(g).description.btnBeginTag;
        // With a btnBeginTag of 100, tag 101 flips back and 102 forward. Groups need begin tags at
        // least 3 apart, or a flip button would be taken for another group's.
        if (tag <= btnBegin || tag > btnBegin + 2) {
            continue;
        }
        UIScrollView& strip = *laidOut(g).strip;
        const bool forward = tag != btnBegin + 1;
        // An empty result leaves the strip where it is.
        if (const auto x = PageStrip::flipped(
                strip.contentOffset().x, strip.frame().width, strip.contentSize().width, forward)) {
            strip.setContentOffset({*x, strip.contentOffset().y}, true);
        }
        return;
    }
}
