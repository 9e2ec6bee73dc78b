#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UIScrollView.h"

#include <memory>
#include <vector>

class BroPageHomeController;
class IndexBarView;
class OrvIconMScreenController;
class UIButton;
class UIPageControl;

// The home screen, root of the navigation stack: a scroller of two pages. Page 0 holds the row
// of function buttons the user chose, the web front page under them and the index strip at its
// foot; page 1 is the icon grid. The page shown is kept in the engine (other screens set it to 0
// to come back to the front page) and in the page control. Its pop-up menu offers other items on
// each page. On timer 5 it reloads the front page and asks for the scrolling messages; on
// timer 7 it keeps the index bar fresh, riding on the next group while the engine is busy.
class OrvMainScreenController : public ViewBaseController, public UIScrollViewDelegate {
public:
    static constexpr int kPageCount = 2;
    enum class Page { Front = 0, IconGrid = 1 };
    // The function buttons' actions wait this long, so that the touch finishes first.
    static constexpr double kActionDelay = 0.01;

    OrvMainScreenController();
    ~OrvMainScreenController() override;

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void removeSelfView() override;
    void didBecomeActive(const Notification& note) override;
    void responseUpdate(const void* timer) override;
    void btnAction(UIControl& sender) override;
    void menuItemClick(CustomMenuView* menu, int index) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    // Rebuilds the function buttons from the engine's home button list and stores the list;
    // the function-button editor calls it after a save.
    void setTopItems();
    void switchPage(int page);
    void doChangeHomePage() override;
    void loadURL(const std::string& address);
    void goBackPage();

    UIScrollView& scroller() const { return *mScrollView; }
    const UIPageControl& pages() const { return *pageControl; }
    const std::vector<std::shared_ptr<UIButton>>& topButtons() const { return topBtnArray; }
    BroPageHomeController& frontPage() const { return *broController; }
    OrvIconMScreenController& iconGrid() const { return *icnViewController; }
    // The strip at the foot of the front page: information (tag 1) and refresh (tag 0) buttons.
    const UIView& indexStrip() const { return *indexStrip_; }
    // The index ticker over the strip, fed by the index-bar answers of timer 7.
    IndexBarView& indexBar() const { return *indexbar; }

private:
    // OrvMainScreenController.cpp: the pages and the menu.
    void loadScrollViewWithPage(int page);
    void loadMenuItemByPage(int page);
    void reloadFrontPage();
    double scrollerHeight() const;
    // The index bar alone now, or riding on the next group.
    void requestIndexBar(bool atOnce);

    // OrvMainScreenController+Functions.cpp: the function buttons and the index strip.
    void loadIndexView();
    void clearTopBtnView();
    void sendAction(UIControl& sender);
    void switchView(int tag);
    void IndexBtnAction(UIControl& sender);

    std::shared_ptr<UIPageControl> pageControl;
    std::shared_ptr<UIScrollView> mScrollView;
    std::shared_ptr<OrvIconMScreenController> icnViewController;
    std::shared_ptr<BroPageHomeController> broController;
    std::shared_ptr<UIView> indexStrip_;
    std::shared_ptr<IndexBarView> indexbar;
    std::vector<std::shared_ptr<UIButton>> topBtnArray;
};
