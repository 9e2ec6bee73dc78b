#pragma once

#include "UIKit/UIColor.h"
#include "UIKit/UIDelegate.h"
#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CustomToolBar;
class UIButton;
class UIControl;
class UIImageView;
class UIScrollView;
class ViewBaseController;

// Told about the taps on a grouped tool bar, after the bar has moved its highlight or started
// opening the group.
class CustomToolBarOperation : public UIDelegate {
public:
    // `beginTag` is the first item tag of the tapped item's group.
    virtual void customToolBarItemClick(CustomToolBar* bar, UIButton* sender, int beginTag) = 0;
    virtual void groupBtnClick(CustomToolBar* bar, UIButton* sender) = 0;
};

// One group of a tool bar as its owner describes it. Item j has the tag itemBeginTag + j; a group
// owns 50 item tags, so group k starts at 50 x k. The left and right flip buttons have the tags
// btnBeginTag + 1 and + 2.
struct CustomToolBarGroup {
    std::string title;
    int itemBeginTag = 0;
    int btnBeginTag = 0;
    std::vector<std::string> items;
    int selIndex = -1;  // -1: no item highlighted
};

// The grouped button bar along the bottom of the landscape chart pages: groups stacked like
// folder tabs, exactly one open with its strip of rounded items (paged with flip buttons when
// they do not fit), the others' group buttons at the bar's two ends. The bar only shows and
// reports. It is laid out anew from the descriptions at the next layout after a description, a
// measure or its size changed; each new layout opens the chosen group again and shows each
// description's highlight. The bar draws nothing itself.
class CustomToolBar : public UIView {
public:
    // Item tags a group owns.
    static constexpr int kTagsPerGroup = 50;
    static constexpr double kOpenSeconds = 0.5;
    static constexpr const char* kGroupButtonPicture = "BG_W55H32.png";

    // The owner is not kept.
    CustomToolBar(const Rect& frame, ViewBaseController* owner);
    ~CustomToolBar() override;

    void attach(CustomToolBarOperation* operation) { operation_.set(operation); }
    void addDicObject(CustomToolBarGroup group, int key);
    void addBeginTagObjectsFromArray(const std::vector<int>& tags);
    void clearData();
    // Takes the background and the groups off the bar until the next layout.
    void clearViews();

    // Opens a group; nothing for an index the last layout did not build.
    virtual void expandToolBar(int group, bool animated);
    void expandLeft(int group, bool animated);
    void expandRight(int group, bool animated);
    // Highlights item `item` of a group; an item the group does not have leaves none highlighted.
    // A highlight set while a layout is due (before the bar is first laid out, or after new
    // descriptions) is the one that layout shows.
    void setSelBtnStatus(int group, int item);
    // Scrolls a paging group to the page of an item, or to a page, without animation.
    void setToolBarOffset(int group, int item);
    void setToolBarOffsetToPage(int group, int page);
    void setGroupBtnIndex(int group) { relayOut(curGroupBtnIndex, group); }
    void setHiddenToolBar(bool hidden) { setHidden(hidden); }
    void setScrollItemCountInPage(int count) { relayOut(nScrollItemCount, count); }
    void setScrollItemWidth(double width) { relayOut(nScrollItemWidth, width); }
    void setNoneScrollItemWidth(double width) { nNonScrollItemWidth = width; }
    void setGroupBtnWidth(double width) { relayOut(nGroupBtnWidth, width); }
    void setFlipPageBtnWidth(double width) { relayOut(nFlipPageBtnWidth, width); }
    void setHiddenBackgroundImg(bool hidden) { relayOut(isHiddenBackgroundImg, hidden); }
    const UIColor& backgroundClr() const { return backgroundClr_; }
    void setBackgroundClr(const UIColor& color) { backgroundClr_ = color; }

    // What the last layout built, for the owner and for tests.
    int groupCount() const { return static_cast<int>(laidOut_.size()); }
    UIView* groupContainer(int group) const;
    UIScrollView* groupStrip(int group) const;
    UIButton* groupButton(int group) const;
    UIButton* flipButton(int group, bool right) const;
    UIButton* itemButton(int group, int item) const;
    int highlightedItem(int group) const;
    double itemWidth() const { return itemWidth_; }
    // Kept for the owners that set it; every item is laid out at the scroll item width.
    double noneScrollItemWidth() const { return nNonScrollItemWidth; }

    void layoutSubviews() override;
    bool drawsContent() const override { return false; }

protected:
    // Where a group's parts go in a bar w x h of n groups.
    struct GroupFrames {
        Rect container;
        Rect strip;
        double leftFlipX = 0;
        double rightFlipX = 0;
    };
    struct LaidOutGroup {
        CustomToolBarGroup description;
        std::shared_ptr<UIView> container;
        std::shared_ptr<UIScrollView> strip;
        std::shared_ptr<UIButton> groupButton;
        std::shared_ptr<UIButton> leftFlip;
        std::shared_ptr<UIButton> rightFlip;
        int firstItem = 0;  // index of its first button in btnSelArray
        int selected = -1;
        bool pages = false;
    };

    virtual GroupFrames groupFrames(
        int group, int count, double width, double height, bool pages) const;
    // The container's own look and its group button.
    virtual void decorateContainer(LaidOutGroup& laid, double height);
    // Item j's frame in the strip and its corner radius.
    virtual Rect itemFrame(int item, double height) const;
    virtual double itemCornerRadius(double height) const;
    virtual int itemsPerPage(double stripWidth) const;
    virtual void finishGroup(LaidOutGroup& laid);

    void scrollToHighlight(const LaidOutGroup& laid, bool animated);
    // The changes in one 0.5 s ease-in-ease-out animation block of the name, or at once.
    static void inOpeningBlock(
        const char* name, bool animated, const std::function<void()>& changes);
    std::shared_ptr<UIImageView> makeBackground(const Rect& frame) const;
    void styleTitle(UIButton& button) const;
    // White, grey while pressed.
    void styleGroupTitle(UIButton& button) const;
    bool hasGroup(int group) const { return group >= 0 && group < groupCount(); }
    LaidOutGroup& laidOut(int group) { return laidOut_[static_cast<size_t>(group)]; }

    std::shared_ptr<UIView> baseView;
    std::vector<LaidOutGroup> laidOut_;
    int fontsize = 14;
    int nScrollItemCount = 5;
    double nGroupBtnWidth = 60;
    double nFlipPageBtnWidth = 30;
    int curGroupBtnIndex = 0;
    UIColor backgroundClr_ = UIColor::clear();
    bool isHiddenBackgroundImg = false;
    WeakDelegate<CustomToolBarOperation> operation_;

private:
    // Sets a field the layout reads and lays the bar out again at the next frame.
    template <typename T> void relayOut(T& field, T value)
    {
        field = value;
        setNeedsLayout();
    }
    // The background and the groups of the last layout taken off the bar.
    void takeViewsOff();
    void layOutGroup(
        const CustomToolBarGroup& group, int index, int count, double width, double height);
    void addFlipButtons(LaidOutGroup& laid, const GroupFrames& frames, double height);
    void addItems(LaidOutGroup& laid, double height);
    static void styleItem(UIButton& item, bool selected);
    void moveContainerTo(int group, double x);
    void btnItemAction(UIControl& sender);
    void grouBtnAction(UIControl& sender);
    void pageAction(UIControl& sender);

    std::map<int, CustomToolBarGroup> groups_;
    // By group index: the highlights set while a layout was due, which it shows.
    std::map<int, int> dueHighlights_;
    std::vector<int> itemBeginTagArray;
    std::vector<std::shared_ptr<UIButton>> btnSelArray;
    std::shared_ptr<UIImageView> infoBGView;
    double nScrollItemWidth = 60;
    double nNonScrollItemWidth = 50;
    double itemWidth_ = 50;
};
