/*
 * Lays out the function tiles over a background picture and opens the function behind a tapped
 * one. loadSelfView builds the layers from back to front, then setIconbtns adds a tile for each
 * entry in the bundle's file. A tap travels from iconAction through a short delay to switchView,
 * with the tile's tag as the one thing carried along.
 */
#include "Market/ViewController/OrvIconMScreenController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScrollTextView.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/CustomClasses/FunctionTileGrid.h"
#include "Market/ViewController/HomeFunctions.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "Util/Util.h"

namespace {

constexpr double kTileWidth = 80;
constexpr double kTileHeight = 90;
constexpr double kRowGap = 16;
constexpr double kTopMargin = 12;
constexpr double kTickerHeight = 28;
using bottom_bars::kToolbarHeight;
constexpr double kNavigationBarHeight = 44;

// The tags this grid treats in its own way; the others go on to the shared functions or straight
// to a screen.
enum GridTag : int { Ranking = 1001, Trade = 28 };
constexpr int32_t kRankingList = 0;
constexpr int32_t kRankingType = 1;
constexpr int32_t kDescending = 0;

}  // namespace

void OrvIconMScreenController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    auto root = std::make_shared<UIView>(app);
    root->setBackgroundColor(UIColor::black());

    auto background = std::make_shared<UIImageView>(UIScreen::mainScreen().bounds());
    background->setImage(UIImage::imageNamed("MM_BG.png"));
    root->addSubview(background);

    // The ticker is placed by the visible height: the home screen's scroller ends above the
    // toolbar and below the navigation bar, so both are taken off before the ticker's own 28
    // points.
    ticker_ = std::make_shared<ScrollTextView>(
        Rect{0, app.height - kNavigationBarHeight - kToolbarHeight - kTickerHeight, app.width,
            kTickerHeight},
        this);
    root->addSubview(ticker_);

    // Below the part of the grid the home screen's scroller shows.
    addBottomToolbar(*root, app.height - kToolbarHeight);

    // setIconbtns adds its tiles to view(), so the root has to be in place first.
    setView(root);
    setIconbtns();
}

// Missing or malformed, the file gives a grid without tiles; arrays of different lengths give as
// many tiles as the shorter one has entries.
void OrvIconMScreenController::setIconbtns()
{
    const FunctionTileGrid grid{kTileWidth, kTileHeight, kRowGap, kTopMargin};
    // A tag without a title gives a tile with an empty caption.
    const auto titleOf = [](int tag) { return Util::getTitleByTag(tag).value_or(""); };
    for (auto& tile :
        grid.makeTiles(kIconFile, UIScreen::mainScreen().applicationFrame().width, titleOf)) {
        tile->addAction(this, &OrvIconMScreenController::iconAction, UIControlEventTouchUpInside);
        view()->addSubview(tile);
        // The move empties the local pointer, so this must come after the tile is wired and added.
        iconButtons_.push_back(std::move(tile));
    }
}

void OrvIconMScreenController::iconAction(UIControl& sender)
{
    // The tag is copied because the delayed call runs after this method has returned; lifetime()
    // ties that call to this controller, whose pointer it captures.
    const int tag = sender.tag();
    RunLoop::main().postDelayed(
        OrvMainScreenController::kActionDelay, lifetime(), [this, tag] { switchView(tag); });
}

void OrvIconMScreenController::switchView(int tag)
{
    // Requests still queued for the screen being left are dropped before the next screen queues
    // its own.
    DataEngine::Instance().clearRequestQueue(true);
    if (tag == Ranking)
        ScreenNavigator::active().loadZDPH(kRankingList, kRankingType, kDescending);
    else if (tag == Trade)
        doChangeBussinessView();
    else if (!openSharedHomeFunction(tag))
        openScreenOfTag(tag);
}

// Shown as a screen of its own (not as the home screen's page), the grid hides the bar.
void OrvIconMScreenController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    UINavigationController* nav = navigationController();
    // Hiding is skipped when the bar is already hidden, so no needless animation starts.
    if (nav != nullptr && !nav->isNavigationBarHidden())
        nav->setNavigationBarHidden(true, true);
    titleC->setTitleText("岚朔");
}
