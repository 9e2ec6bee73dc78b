#pragma once

#include "Graphics/Geometry.h"

#include <memory>

class CustomToolBar;
class CustomToolBarOperation;
class HViewNavToolBarOperation;
class HorizontalViewNavToolBar;
class LandscapeKLinePage;
class LandscapeMinutePage;
class UIView;
class ViewBaseController;

// The landscape longer and shorter sides of the screen's bounds, in whole points.
Size landscapeScreenSize();

// The landscape half of a chart screen: the landscape navigation bar across the top and under
// it a black container twice the screen wide, holding the landscape minute page at its left and
// the landscape K-line page with the landscape chart tool bar at its right, of which one shows
// at a time (the container's left edge at 0 or moved one screen to the left). The host screen
// makes the pair and its two pages while it builds its view, turns the pair on in landscape and
// off in portrait, and answers the bar's and the tool bar's presses itself; the pair keeps the
// frames, which half shows and the switch button's title.
class LandscapePair {
public:
    enum class Half { Minute = 0, KLine = 1 };
    static constexpr double kNavBarHeight = 40;
    static constexpr double kToolBarHeight = 35;
    static constexpr double kSlideSeconds = 0.2;

    LandscapePair(std::shared_ptr<LandscapeMinutePage> minutePage,
        std::shared_ptr<LandscapeKLinePage> klinePage);
    ~LandscapePair();
    LandscapePair(const LandscapePair&) = delete;
    LandscapePair& operator=(const LandscapePair&) = delete;

    // Makes the bar, the container and the tool bar, hidden, with the minute half in front; the
    // container and then the bar go into `root`. `host` owns the drawn views.
    void loadViews(UIView& root, ViewBaseController* host, HViewNavToolBarOperation* barOperation,
        CustomToolBarOperation* toolOperation);
    // Places a page's view in the container (the K-line page with the tool bar under it).
    void loadHorizViewWithPage(Half half);

    // Shown in landscape: the container, the bar and the tool bar; hidden in portrait.
    void setShown(bool shown);
    bool isShown() const;
    // Slides the container to a half (0.2 s, ease-in, when animated) and titles the switch
    // button after the other half: "K线" on the minute half, "分时" on the K-line half.
    void showMinHView(bool animate);
    void showKLineHView(bool animate);
    // The minute half while the container's left edge is at 0 or more.
    Half shownHalf() const;

    // Both pages' touches on or off, their cursors hidden.
    void setMinuteViewUserInteractionEnabled(bool enabled);

    HorizontalViewNavToolBar& navbar() const { return *navbar_; }
    CustomToolBar& toolBar() const { return *customtoolbarH; }
    UIView& container() const { return *mHView; }
    LandscapeMinutePage& minutePage() const { return *minutePage_; }
    LandscapeKLinePage& klinePage() const { return *klinePage_; }

private:
    void slideTo(double left, bool animate);

    std::shared_ptr<LandscapeMinutePage> minutePage_;
    std::shared_ptr<LandscapeKLinePage> klinePage_;
    std::shared_ptr<UIView> mHView;
    std::shared_ptr<HorizontalViewNavToolBar> navbar_;
    std::shared_ptr<CustomToolBar> customtoolbarH;
};
