#pragma once

#include "Graphics/Geometry.h"
#include "Market/CustomClasses/HorizontalViewNavToolBar.h"
#include "Market/CustomClasses/ScreenNotificationHooks.h"
#include "Market/ViewController/LandscapePage.h"
#include "Market/ViewController/ListOfOrigin.h"
#include "UIKit/UIApplication.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CustomToolBar;
class CustomToolBarOperation;
class LandscapeKLinePage;
class LandscapeMinutePage;
class LandscapePair;
class UIButton;
class UISegmentedControl;
class UIView;
class ViewBaseController;

// The landscape longer and shorter sides of the screen's bounds, in whole points.
Size landscapeScreenSize();
// A button of the landscape pages: its title white, grey while pressed, in the bold system font.
std::shared_ptr<UIButton> makeLandscapeButton(
    const Rect& frame, const std::string& title, double fontSize, int tag);

// The two halves of the landscape pair.
enum class LandscapeHalf { Minute = 0, KLine = 1 };

// What differs between the chart screens that host the landscape pair: their portrait views,
// their page numbers, their refreshes and their walk. The host is also the operation of the
// pair's navigation bar, whose presses it hands to the pair.
class LandscapeHost : public HViewNavToolBarOperation {
public:
    // The navigation bar's segments and arrows, run by the pair.
    void HViewNavToolBarSwitchAction(UISegmentedControl& control) final;
    void HViewNavToolBarPageAction(UIButton& button) final;

    virtual LandscapePair& landscapePair() const = 0;
    // The strip, ticker and bottom tool bar, laid out anew for portrait, and every other
    // portrait view the pair covers (hidden, so that nothing covered is drawn).
    struct PortraitViews {
        UIView& indexStrip;
        UIView& ticker;
        UIView& bottomBar;
        std::vector<UIView*> covered;
    };
    virtual PortraitViews portraitViews() const = 0;
    // The engine's number of the screen's page to show: 0 minute, 1 K-line; pages beyond
    // do not turn.
    virtual int& shownPageNumber() = 0;
    // Shows a half of the pair and makes it the screen's current page.
    virtual void showHalf(LandscapeHalf half, bool animate) = 0;
    // The portrait page of a half in front again, without animation, with its dot.
    virtual void showPortraitPage(LandscapeHalf half) = 0;
    // The light (false) or full request group of the screen's page of a half: the minute
    // page's, or the portrait K-line page's, whose bars the landscape chart shows too.
    virtual void refreshPage(LandscapeHalf half, bool full) = 0;
    // The previous or next security of the list of origin, asked for the half shown.
    virtual void walk(list_of_origin::Step step, LandscapeHalf half) = 0;
    // What a turn closes: the group chooser and the pop-up menus.
    virtual void closeMenus() = 0;
};

// The landscape half of a chart screen: the landscape navigation bar across the top and under
// it a black container twice the screen wide, holding the landscape minute page at its left and
// the landscape K-line page with the landscape chart tool bar at its right, of which one shows
// at a time (the container's left edge at 0 or moved one screen to the left). The host screen
// makes the pair and its two pages while it builds its view and hands the device's turns and
// the navigation bar's presses to it; the pair keeps the frames, which half shows and the switch
// button's title, and runs the turns, the switch and the arrows through its host. The host
// answers the tool bar's presses itself.
//
// The halves are plain objects; the pair is the screen they are shown on (`LandscapeScreen`):
// whether it counts as shown, its refresh stamp, the application's activity, and the hooks of a
// screen shown on its own, which it hands to its halves. Its host never shows it on its own.
class LandscapePair : public LandscapeScreen, public ScreenNotificationHooks {
public:
    using Half = LandscapeHalf;
    static constexpr double kNavBarHeight = 40;
    static constexpr double kToolBarHeight = 35;
    static constexpr double kSlideSeconds = 0.2;

    LandscapePair(std::shared_ptr<LandscapeMinutePage> minutePage,
        std::shared_ptr<LandscapeKLinePage> klinePage);
    ~LandscapePair() override;
    LandscapePair(const LandscapePair&) = delete;
    LandscapePair& operator=(const LandscapePair&) = delete;

    // Makes the bar, the container and the tool bar, hidden, with the minute half in front; the
    // container and then the bar go into `root`. `screen` owns the drawn views; `host`, the same
    // screen, outlives the pair.
    void loadViews(UIView& root, ViewBaseController& screen, LandscapeHost& host,
        CustomToolBarOperation& toolOperation);
    // Builds a half and places its view in the container (the K-line half with the tool bar
    // under it).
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

    // The screen laid out for an orientation: in landscape the bars of the navigation and
    // status hidden, the portrait views covered by the pair; in portrait the other way round,
    // with the strip, ticker and bottom tool bar placed by the portrait screen's height. Other
    // orientations change nothing but the screen's transform.
    void layOut(UIInterfaceOrientation orientation);
    // The device turned: laid out anew; to landscape the half of the engine's page shows (the
    // K-line half's chart redrawn), other pages do not turn; back to portrait the page of the
    // half last shown comes back with a light refresh (the K-line page in full unless the
    // landscape chart was on the day cycle, whose bars it holds). The menus close either way.
    void turn(UIInterfaceOrientation orientation);
    // The navigation bar's segments: 0 leaves the screen, 1 changes half, asking the half it
    // shows lightly.
    void switchHalf(const UISegmentedControl& control);
    // The navigation bar's arrows walk the list of origin for the half shown.
    void walk(const UIButton& button);
    // The navigation bar's price, change and change percent of a quote, each in its colour.
    template <class Quote> void showQuote(Quote& quote)
    {
        navbar_->setPriceString(quote.getNewPriceStringEx(), quote.getNewPriceColorEx());
        navbar_->setZDFString(quote.getZDStringEx(), quote.getZDColorEx());
        navbar_->setZFString(quote.getZFStringEx(), quote.getZFColorEx());
    }

    // The pair shown as a screen of its own, as the platform shows a page pushed by itself:
    // appearing it counts as shown (stamped unless it is) and then each half hears the hook of
    // the same name; shown (viewDidAppear) each half's showSelfView; leaving it no longer counts
    // as shown. Turned to landscape both halves hear the turn, upright the half in sight alone.
    void viewWillAppear();
    void viewDidAppear();
    void viewWillDisappear();
    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation);
    bool isShownAsScreen() const override { return shown_; }
    bool isRefreshDue(const void* tick, const TimerRef& timer, float interval) const override;
    UINavigationController* navigationController() const override;
    // While the pair is shown: back in front the stamp is renewed and each half asks anew; going
    // to the background hides the charts' cursors and turns their touches off. Either way going
    // to the background renews the stamp, so the first refresh after coming back waits a full
    // interval.
    void didBecomeActive(const Notification& note) override;
    void willResignActive(const Notification& note) override;

    HorizontalViewNavToolBar& navbar() const { return *navbar_; }
    CustomToolBar& toolBar() const { return *customtoolbarH; }
    UIView& container() const { return *mHView; }
    LandscapeMinutePage& minutePage() const { return *minutePage_; }
    LandscapeKLinePage& klinePage() const { return *klinePage_; }

private:
    void slideTo(double left, bool animate);
    LandscapePage& page(Half half) const;
    void saveCurDistance();

    std::shared_ptr<LandscapeMinutePage> minutePage_;
    std::shared_ptr<LandscapeKLinePage> klinePage_;
    std::shared_ptr<UIView> mHView;
    std::shared_ptr<HorizontalViewNavToolBar> navbar_;
    std::shared_ptr<CustomToolBar> customtoolbarH;
    ViewBaseController* screen_ = nullptr;
    LandscapeHost* host_ = nullptr;
    bool shown_ = false;
    // The last refresh burst, in seconds within the month; 0 once the pair has left.
    uint32_t savDistance_;
};
