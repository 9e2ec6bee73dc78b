/*
 * Builds and drives a grid of one sector's members above an index strip, with the toolbar at the
 * foot. loadSelfView must run first, because the layout, title and refresh methods use the list
 * and strip objects it creates. viewWillAppear then sizes the views and sends a pending request
 * through the list view. When an answer arrives, responsePlaneList only updates the titles, while
 * a tapped row passes through onClicked to openMember, which records where the security came from
 * before the chart opens. removeSelfView empties the title, the list and the engine's sector
 * members.
 */
#include "Market/ViewController/PlantListViewController.h"

#include "Foundation/NotificationCenter.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/PageGroup.h"
#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/PlantListView.h"
#include "Market/ViewController/ListOfOrigin.h"
#include "Market/ViewController/ListScreenLayout.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIToolbar.h"

#include <algorithm>

namespace {

using namespace bottom_bars;
using namespace list_screen;

constexpr double kLandscapeListGap = 53;
constexpr int R = PlantListView::kMembersPerPage;
constexpr int kInformationPage = 12;
constexpr int kMembersSort = 1;

}  // namespace

PlantListViewController::PlantListViewController()
{
    setTitle("板块监测");
    // The flag handed to this callback is ignored: the layout is worked out from m_orientation,
    // and the list's title and contents are reloaded after every turn. The reload follows
    // resizeViews so that it works with the new frame.
    relayOutOnTurnsWhileShown(*this, m_orientation, [this](bool) {
        resizeViews(m_orientation);
        listRowView->reloadTitle();
        listRowView->reloadContents();
    });
}

PlantListViewController::~PlantListViewController()
{
    // Drops what is registered under this address, so that no notification is delivered to a
    // destroyed controller.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void PlantListViewController::loadSelfView()
{
    const std::shared_ptr<UIView> root = setListScreenRoot(*this);
    const double w = root->bounds().width;
    // The long side serves as the height whatever way the device is held, so the list is built at
    // portrait height. resizeViews sets the real frame when the screen appears.
    const double h = screenExtents().longSide;

    listRowView = std::make_shared<PlantListView>(Rect{0, 0, w, h - kIndexStripGap}, this);
    listRowView->attachOperation(this);
    bView = listRowView;
    root->addSubview(listRowView);

    m_orientation = UIApplication::sharedApplication().statusBarOrientation();
    const FootIndexStrip foot = addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .strip = ScreenChrome::Strip::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Search});
    IndexView = foot.strip.view;
    infoBtn = foot.strip.information;
    infoBtn->setTag(kInformationButton);
    refreshBtn = foot.strip.refresh;
    refreshBtn->setTag(kRefreshButton);
    indexbar = foot.ticker;
}

UIButton& PlantListViewController::stripButton(StripButton button) const
{
    // Needs loadSelfView to have run, as both pointers are dereferenced. A value other than
    // kInformationButton gives the refresh button.
    return button == kInformationButton ? *infoBtn : *refreshBtn;
}

void PlantListViewController::clearTitle()
{
    titleC->setTitleText("");
    setTitle("");
}

// --- Appearance and layout ----------------------------------------------------------------------

void PlantListViewController::resizeViews(UIInterfaceOrientation orientation)
{
    // Any transform left on the root view is cleared first, so the frames below are laid out in an
    // unturned view.
    view()->setTransform(CGAffineTransform::identity());
    const bool turned = isLandscape(orientation);
    const ScreenExtents screen = screenExtents();
    const double w = turned ? screen.longSide : screen.shortSide;
    const double h = turned ? screen.shortSide : screen.longSide;
    // Turned, a short side of 320 leaves 320 - 53 = 267 points, less kTurnedLift. Upright, only
    // kIndexStripGap is taken off the long side.
    const double listHeight = turned ? h - kLandscapeListGap - kTurnedLift : h - kIndexStripGap;
    layOutBottomBars(turned, IndexView.get(), indexbar.get());
    // The animation position is worked out from the whole screen rectangle, while the frame and
    // the list rectangle both get the shortened height and must stay equal.
    listRowView->reCalcAnimationPos({0, 0, w, h});
    const Rect listFrame{0, 0, w, listHeight};
    listRowView->setFrame(listFrame);
    listRowView->setRtList(listFrame);
    showNavRightBtn();
}

void PlantListViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    // The orientation is taken before the layout that uses it, and the result is kept in bReload
    // for the grid refresh two steps on.
    bReload = takeStatusBarOrientation(m_orientation);
    resizeViews(m_orientation);
    refreshGridAsShown(*listRowView, resetStatusType, bReload);
    // A list without a title leaves the current titles as they are and skips setting the request
    // parameters.
    if (const std::optional<std::string> title = listRowView->getTitle()) {
        setTitle(*title);
        titleC->setTitleText(*title);
        listRowView->setRequestParameters();
    }
    // The flag is cleared below whether or not a request went out, so one pending request is sent
    // once and a later appearance does not repeat it.
    if (isNeedRequest) {
        listRowView->refreshLastPage();
        saveCurDistance();
    }
    isNeedRequest = false;
}

void PlantListViewController::didBecomeActive(const Notification&)
{
    // Either condition is enough to refresh: the update flag is set, or this controller is still
    // in the navigation stack. The call returns only when both fail.
    if (!isviewupdate && !_isfindVBCinNav(navigationController(), this))
        return;
    isForceViewUpdate = true;
    saveCurDistance();
    listRowView->refreshLastPage();
}

// The grid took the answer first. The navigation title keeps the name alone, so the back
// button of the chart screen reads the sector's name.
void PlantListViewController::responsePlaneList(const void*)
{
    if (!listRowView)
        return;
    const std::optional<std::string> title = listRowView->getTitle();
    if (!title)
        return;
    setTitle(countedName(*title));
    titleC->setTitleText(*title);
}

// Without members held the refresh asks for the sector the opener asked for (its id is in the
// last sector request), from its first page.
void PlantListViewController::btnAction(UIControl& sender)
{
    switch (sender.tag()) {
    case kInformationButton: ScreenNavigator::active().jumpToBrowser(kInformationPage, ""); break;
    case kRefreshButton: {
        DataEngine& e = DataEngine::Instance();
        // With members held, the list repeats its last page. Otherwise the sector comes from the
        // last request, or from listType when that holds 0: wRow 7 with listType 3 asks for sector
        // 7, and wRow 0 asks for sector 3.
        if (!e.quoteLists().planklist.empty()) {
            listRowView->refreshLastPage();
        } else {
            const int sector = e.quoteLists().pk.wRow != 0 ? e.quoteLists().pk.wRow : listType;
            listRowView->refresh(sector, kMembersSort, 0, 0, R);
        }
        saveCurDistance();
        break;
    }
    default: break;
    }
}

// --- A member tapped ----------------------------------------------------------------------------

void PlantListViewController::onClicked(ViewBase* view, const void* userdata)
{
    ViewBaseController::onClicked(view, userdata);
    // Only events from this screen's own list open a member. The cast is unchecked, so that list
    // must send an ITEM_ROW as its userdata.
    if (view == listRowView.get() && userdata != nullptr)
        openMember(*static_cast<const ITEM_ROW*>(userdata));
}

// The chart walks the sector's list from the row's place (the sector's own row is 0); kinds 0
// and 8 open the index chart, the others the stock chart, each with its first group after an
// emptied queue.
void PlantListViewController::openMember(const ITEM_ROW& row)
{
    DataEngine& e = DataEngine::Instance();
    // The origin, the remembered flag and the current security are all set before the screen
    // switch, so they are in place when the chart screen comes up.
    e.setSecurityOrigin({.list = DataEngine::SecurityOriginList::Sector, .row = row.rowId});
    ScreenNavigator::active().memory().list_infoMine = row.bInfoMine;
    list_of_origin::makeCurrent(e, {row.code, row.name, row.stk_type, row.bInfoMine});
    const bool index = row.stk_type == 0 || row.stk_type == 8;
    // Without a current navigator the switch is left out, but the page group below is still
    // requested.
    if (ScreenNavigator* navigator = ScreenNavigator::current())
        navigator->switchCurView(
            int(index ? ScreenId::IndexChart : ScreenId::StockChart), std::nullopt);
    requestPageGroup(index ? ChartPage::IndexMinute : ChartPage::StockMinute, row.code);
}

void PlantListViewController::removeSelfView()
{
    clearTitle();
    listRowView->clearViewData();
    listRowView->reset();
    DataEngine::Instance().forgetSectorMembers();
}
