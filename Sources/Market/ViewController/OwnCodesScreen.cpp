/*
 * Runs a screen that shows one of two lists of codes, the choice being fixed by the kind given at
 * construction. loadSelfView builds the list and the bars around it and keeps their handles, which
 * resizeViews then uses to lay them out for the current orientation. Row requests go out through
 * the list itself, and responseList updates the title once an answer is in. A tapped row comes
 * back through onClicked to openRow, while removeSelfView clears the list and has the engine
 * forget its rows.
 */
#include "Market/ViewController/OwnCodesScreen.h"

#include "Foundation/NotificationCenter.h"
#include "Market/CustomClasses/GridRecords.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/View/HistoryListView.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/SelfSelListView.h"
#include "Market/ViewController/ListScreenLayout.h"
#include "Market/ViewController/ScreenChrome.h"
#include "Market/ViewController/SecurityRowOpening.h"
#include "Protocol/QuoteList.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIToolbar.h"

#include <algorithm>

namespace {

using namespace bottom_bars;
using namespace list_screen;

constexpr double kNavigationBarHeight = 44;
constexpr double kLandscapeListGap = 53;
// The edit button stands two points short of the strip's height.
constexpr double kEditButtonHeight = 25;

}  // namespace

OwnCodesScreen::OwnCodesScreen(OwnCodesListView::Kind kind, std::string title)
    : kind_(kind)
    , defaultTitle_(std::move(title))
{
    setTitle(defaultTitle_);
    // The callback ignores its argument and lays out by m_orientation, so that member must hold
    // the new orientation by the time the callback runs.
    relayOutOnTurnsWhileShown(*this, m_orientation, [this](bool) {
        resizeViews(m_orientation);
        listRowView->reloadTitle();
        listRowView->reloadContents();
    });
}

OwnCodesScreen::~OwnCodesScreen()
{
    // Ends this object's registrations, so no notification can reach a destroyed screen.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void OwnCodesScreen::loadSelfView()
{
    const ScreenExtents screen = screenExtents();
    // On a 320 by 480 screen the root is 320 by 416, as 480 - 20 - 44 = 416.
    auto root = std::make_shared<UIView>(
        Rect{0, 0, screen.shortSide, screen.longSide - 20 - kNavigationBarHeight});
    root->setBackgroundColor(UIColor::black());
    setView(root);

    const Rect listFrame{0, 0, screen.shortSide, screen.longSide - kIndexStripGap};
    // kind_ is const, so the list class chosen here stays right for the screen's whole life.
    if (kind_ == OwnCodesListView::Kind::OwnStocks)
        listRowView = std::make_shared<SelfSelListView>(listFrame, this);
    else
        listRowView = std::make_shared<HistoryListView>(listFrame, this);
    listRowView->attachOperation(this);
    listRowView->setRtList(listFrame);
    bView = listRowView;
    root->addSubview(listRowView);

    titleC->setTitleText(defaultTitle_);
    // The strip's left button opens the list's column settings rather than the information page.
    const FootIndexStrip foot = addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .strip = ScreenChrome::Strip::AtFoot,
            .menu = menuItems(),
            .rightButton = ScreenChrome::RightButton::Search});
    // The strip and the ticker are kept because resizeViews hands both to layOutBottomBars at each
    // layout.
    IndexView = foot.strip.view;
    foot.strip.setRefreshInset(IndexStrip::kNearRefreshInset);
    editBtn = foot.strip.information;
    editBtn->setFrame({0, 0, IndexStrip::kButtonWidth, kEditButtonHeight});
    editBtn->setImage(UIImage::imageNamed("Edit_H20.png"), UIControlStateNormal);
    // btnAction tells the two strip buttons apart by tag alone. kRefreshButton is 0, so a control
    // left with tag 0 would act as a refresh.
    editBtn->setTag(kEditButton);
    refreshBtn = foot.strip.refresh;
    refreshBtn->setTag(kRefreshButton);
    indexbar = foot.ticker;
}

// --- Appearance and turning ---------------------------------------------------------------------

void OwnCodesScreen::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    // The orientation is taken before the layout that depends on it, and the result is kept for
    // the grid refresh two steps on.
    bReload = takeStatusBarOrientation(m_orientation);
    resizeViews(m_orientation);
    refreshGridAsShown(*listRowView, resetStatusType, bReload);
}

// Turned, the list takes the whole screen: the index strip, the ticker and the tool bar go.
void OwnCodesScreen::resizeViews(UIInterfaceOrientation orientation)
{
    // Clears any transform left on the root view, so the frames set below are not rotated or
    // scaled along with it.
    view()->setTransform(CGAffineTransform::identity());
    const ScreenExtents screen = screenExtents();
    const bool turned = isLandscape(orientation);
    layOutBottomBars(turned, IndexView.get(), indexbar.get());
    // With a short side of 320, the turned list is 320 - 53 = 267 points high, less kTurnedLift.
    const Rect listFrame = turned
        ? Rect{0, 0, screen.longSide, screen.shortSide - kLandscapeListGap - kTurnedLift}
        : Rect{0, 0, screen.shortSide, screen.longSide - kIndexStripGap};
    // The frame and the list's own rectangle must agree, so both get listFrame; the animation
    // position is worked out from the whole screen instead.
    listRowView->setFrame(listFrame);
    listRowView->setRtList(listFrame);
    listRowView->reCalcAnimationPos(turned ? Rect{0, 0, screen.longSide, screen.shortSide}
                                           : Rect{0, 0, screen.shortSide, screen.longSide});
}

// --- Requests and answers -----------------------------------------------------------------------

void OwnCodesScreen::requestShownRows() const
{
    listRowView->requestPage(listRowView->sortId(), listRowView->sortDirection());
}

void OwnCodesScreen::didBecomeActive(const Notification&)
{
    // Gives up only when both tests fail. A set isviewupdate is enough by itself; the navigation
    // stack is searched just when it is clear.
    if (!isviewupdate && !_isfindVBCinNav(navigationController(), this))
        return;
    isForceViewUpdate = true;
    saveCurDistance();
    requestShownRows();
}

// The list took the answer first; the title shows its page counter.
void OwnCodesScreen::responseList(int32_t)
{
    // An answer may arrive before loadSelfView has made the list.
    if (!listRowView)
        return;
    // Without a counted title the present one stays as it is.
    if (const std::optional<std::string> counted = listRowView->getTitle())
        showCountedTitle(*this, *counted, defaultTitle_);
}

void OwnCodesScreen::btnAction(UIControl& sender)
{
    if (sender.tag() == kRefreshButton) {
        requestShownRows();
    } else if (sender.tag() == kEditButton) {
        // The column settings of this list: 1 the own stocks, 2 the recently viewed.
        const int32_t columns = kind_ == OwnCodesListView::Kind::OwnStocks ? 1 : 2;
        // With no current navigator nothing opens, yet the distance below is still saved, as it is
        // for a refresh.
        if (ScreenNavigator* navigator = ScreenNavigator::current())
            navigator->switchCurView(int(ScreenId::ListColumnSettings), columns);
    }
    saveCurDistance();
}

void OwnCodesScreen::removeSelfView()
{
    // The title goes back to the default because responseList may have put a page counter in it.
    // The list is emptied first, then the engine is told to forget the rows of this screen's own
    // list, picked by kind_.
    removeMenuView();
    titleC->setTitleText(defaultTitle_);
    listRowView->reset();
    listRowView->clearViewData();
    DataEngine::Instance().forgetOwnListRows(
        kind_ == OwnCodesListView::Kind::OwnStocks ? QuoteList::kOwnStocks : QuoteList::kHistory);
}

// --- A row tapped -------------------------------------------------------------------------------

void OwnCodesScreen::onClicked(ViewBase* view, const void* userdata)
{
    ViewBaseController::onClicked(view, userdata);
    // The cast is unchecked, so it is made only for a tap reported by this screen's list, which
    // must pass an ITEM_ROW or null. Null opens nothing.
    if (view == listRowView.get() && userdata != nullptr)
        openRow(*static_cast<const ITEM_ROW*>(userdata));
}

// The chart's quote bar then walks this list (4 the own stocks, 5 the recently viewed).
void OwnCodesScreen::openRow(const ITEM_ROW& row)
{
    // Old K-line data is cleared before the chart opens, and the list of origin is recorded after
    // it. The last statement still reads row.rowId, so the row must stay alive through the
    // opening.
    DataEngine& engine = DataEngine::Instance();
    engine.clearKlineData();
    ScreenNavigator::active().memory().list_infoMine = row.bInfoMine;
    openSecurityChart(row, InfoMarksAt::Start);
    engine.setSecurityOrigin({.list = kind_ == OwnCodesListView::Kind::OwnStocks
            ? DataEngine::SecurityOriginList::OwnStocks
            : DataEngine::SecurityOriginList::RecentlyViewed,
        .row = row.rowId});
}
