/*
 * Fills the home screen's front page with its function buttons and index strip, and routes their
 * taps. setTopItems builds the buttons from the name and tag arrays in the settings and can be run
 * again after these change. A button tap goes through sendAction and a short delay to switchView,
 * while the strip's two buttons act at once in IndexBtnAction. Both the buttons and the strip are
 * added to mScrollView, and loadIndexView needs that scroller to exist.
 */
#include "Market/ViewController/OrvMainScreenController.h"

#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/View/IndexBarView.h"
#include "Market/ViewController/HomeFunctions.h"
#include "Market/CustomClasses/ScreenId.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"

#include <algorithm>
#include <cmath>
#include <tuple>

// The function buttons over the front page (four to a row) and the index strip under it.

namespace {

constexpr double kButtonWidth = 71;
constexpr double kButtonHeight = 80;
constexpr double kRowGap = 8;
constexpr int kButtonsPerRow = 4;

enum HomeTag : int {
    FiveMinuteGainers = 1020,
    SectorMonitor = 1002,
    DDE = 1009,
    StageStatistics = 1010,
    Ranking = 1001,
    Community = 1017,
    SystemSettings = 1019,
    HongKong = 1008,
    GlobalIndexes = 1005,
    ForeignExchange = 1011,
    TradeGrid = 28,
};
// Both ends of this tag range belong to it.
constexpr int kFirstHomeOnlyFuturesTag = 1505;
constexpr int kLastHomeOnlyFuturesTag = 1507;

constexpr int kCommunityPage = 1;
constexpr int kInformationPage = 12;
constexpr int32_t kFiveMinuteList = 0;

}  // namespace

// The scroller holds its own reference to each button, so clearing the array alone would leave the
// old ones on screen.
void OrvMainScreenController::clearTopBtnView()
{
    for (const std::shared_ptr<UIButton>& button : topBtnArray)
        button->removeFromSuperview();
    topBtnArray.clear();
}

void OrvMainScreenController::setTopItems()
{
    clearTopBtnView();
    DataEngine& engine = DataEngine::Instance();
    const std::vector<std::string>& names = engine.settings().mainPageBtnNameArray;
    const std::vector<int32_t>& tags = engine.settings().mainPageBtnTagArray;
    const double width = UIScreen::mainScreen().bounds().width;
    // Each button has this gap on both sides, so two neighbours stand 2 * gap apart. For a width
    // of 320: (320 - 4 * 71) / 8 = 4.5, cut to 4.
    const double gap = std::trunc((width - kButtonsPerRow * kButtonWidth) / (2 * kButtonsPerRow));
    // Names and tags are paired by index; entries beyond the shorter array are left out.
    const size_t count = std::min(names.size(), tags.size());
    for (size_t i = 0; i < count; ++i) {
        // With a gap of 4 the columns start at 4, 83, 162 and 241. Button 5 is the second in the
        // second row: x = 83, y = 1 * (8 + 80) = 88.
        const double x = std::trunc(gap + double(i % kButtonsPerRow) * (2 * gap + kButtonWidth));
        const double y = std::trunc(double(i / kButtonsPerRow) * (kRowGap + kButtonHeight));
        auto button = std::make_shared<FunctionTileButton>(
            Rect{x, y, kButtonWidth, kButtonHeight}, names[i], tags[i]);
        button->addAction(this, &OrvMainScreenController::sendAction, UIControlEventTouchUpInside);
        // Before the view is built there is no scroller: the buttons are still made and kept in
        // topBtnArray, but shown nowhere.
        if (mScrollView)
            mScrollView->addSubview(button);
        topBtnArray.push_back(button);
    }
    engine.saveMainPageBtnList();
}

void OrvMainScreenController::sendAction(UIControl& sender)
{
    // Only the tag goes into the delayed call, not the sender, which setTopItems may have replaced
    // by then.
    const int tag = sender.tag();
    RunLoop::main().postDelayed(kActionDelay, lifetime(), [this, tag] { switchView(tag); });
}

void OrvMainScreenController::switchView(int tag)
{
    // Whatever the tag, requests still waiting for the home screen are dropped before the new
    // screen asks for its data.
    DataEngine::Instance().clearRequestQueue(true);
    switch (tag) {
    case FiveMinuteGainers: ScreenNavigator::active().jumpToZDF5Min(kFiveMinuteList); return;
    case SectorMonitor: ScreenNavigator::active().jumpToBKJC(); return;
    case DDE: ScreenNavigator::active().jumpToDDE(); return;
    case StageStatistics: ScreenNavigator::active().jumpToJDTJ(); return;
    case Ranking: ScreenNavigator::active().doChangeRankView(); return;
    case Community: ScreenNavigator::active().jumpToBrowser(kCommunityPage, ""); return;
    case SystemSettings: openScreenOfTag(int(ScreenId::SystemSettings)); return;
    case HongKong: ScreenNavigator::active().jumpToHKStock(); return;
    case GlobalIndexes: ScreenNavigator::active().jumpToGlobalIndex(); return;
    case ForeignExchange: ScreenNavigator::active().jumpToForeignCharge(); return;
    case TradeGrid:
        // A trade grid already on the stack is returned to; a new one is opened only when the pop
        // finds none. Without a navigator the tap does nothing.
        if (ScreenNavigator* navigator = ScreenNavigator::current();
            navigator && !navigator->popViewEx(true, ScreenId::TradeGrid))
            navigator->switchCurView(int(ScreenId::TradeGrid), std::nullopt);
        return;
    default: break;
    }
    // These futures tags are tested ahead of the shared functions, and the category comes from the
    // tag itself.
    if (tag >= kFirstHomeOnlyFuturesTag && tag <= kLastHomeOnlyFuturesTag) {
        ScreenNavigator::active().jumpToFutures(futuresCategoryOfTag(tag));
        return;
    }
    // The last resort takes the tag as a screen number, so a new tag that is no screen number
    // needs a branch above.
    if (!openSharedHomeFunction(tag))
        openScreenOfTag(tag);
}

// The strip and its ticker belong to page 0: they scroll away with the front page.
void OrvMainScreenController::loadIndexView()
{
    const double width = std::trunc(UIScreen::mainScreen().bounds().width);
    // Counted in the scroller's coordinates: the strip's lower edge meets the scroller's, and the
    // web page made in loadSelfView ends where the strip begins.
    const double top = std::trunc(scrollerHeight()) - IndexStrip::kHeight;
    const IndexStrip strip = IndexStrip::make(top, width);
    // Both buttons share one handler, which tells them apart by tag.
    for (UIButton* button : {strip.information.get(), strip.refresh.get()})
        button->addAction(
            this, &OrvMainScreenController::IndexBtnAction, UIControlEventTouchUpInside);
    mScrollView->addSubview(strip.view);
    indexStrip_ = strip.view;
    indexbar = std::make_shared<IndexBarView>(IndexStrip::tickerFrame(top, width), this);
    mScrollView->addSubview(indexbar);
}

void OrvMainScreenController::IndexBtnAction(UIControl& sender)
{
    switch (IndexStrip::Button(sender.tag())) {
    case IndexStrip::Button::Refresh: reloadFrontPage(); break;
    case IndexStrip::Button::Information:
        ScreenNavigator::active().jumpToBrowser(kInformationPage, "");
        break;
    }
}
