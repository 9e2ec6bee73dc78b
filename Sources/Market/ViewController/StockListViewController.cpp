/*
 * Runs the quote list screen: one grid whose kind and list change in place, with its layout,
 * title, refreshes and turning. loadSelfView builds the views; appearance, turning and
 * switchToViewData then share loadMenuItem, which fits the frames, strip, title and grid to the
 * kind and list given. It reads m_orientation, so a new orientation has to be stored before the
 * call. Refreshes go out through the grid with the paging the engine remembers, and responseList
 * puts the page count in the title. menuType and listType carry the current choice between these
 * steps.
 */
#include "Market/ViewController/StockListViewController.h"

#include "Foundation/NotificationCenter.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/StockListView.h"
#include "Market/ViewController/QuoteListKinds.h"
#include "Market/ViewController/ListScreenLayout.h"
#include "Market/ViewController/ScreenChrome.h"
#include "Protocol/QuoteList.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIToolbar.h"

#include <algorithm>

namespace {

using namespace bottom_bars;
using namespace list_screen;

constexpr int kPortraitItemWidth = 65;
constexpr int kLandscapeItemWidth = 70;
constexpr int kRowsAsked = StockListView::kRowsPerPage;
constexpr const char* kDefaultTitle = "沪深股市";

}  // namespace

StockListViewController::StockListViewController()
{
    setTitle(kDefaultTitle);
    // The block captures a bare this, so the registration must not outlive the object; the
    // destructor removes it under the same observer.
    NotificationCenter::defaultCenter().addObserver(
        this, UIApplicationDidChangeStatusBarOrientationNotification, [this](const Notification&) {
            // Only the screen on display turns with the device; the others lay out as they appear.
            if (isViewLoaded() && view()->window() != nullptr)
                orientationChanged();
        });
}

StockListViewController::~StockListViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void StockListViewController::loadSelfView()
{
    const std::shared_ptr<UIView> root = setListScreenRoot(*this);
    const double w = root->bounds().width;

    // Portrait measures, whichever way the device is held; viewWillAppear has loadMenuItem set the
    // frames again for the real orientation.
    const double stripTop = screenExtents().longSide - kStripGap;
    listRowView = std::make_shared<StockListView>(Rect{0, 0, w, stripTop}, this);
    listRowView->attachOperation(this);
    bView = listRowView;
    root->addSubview(listRowView);

    scrolltoolbar =
        addListStrip(*root, Rect{0, stripTop, w, kStripHeight}, kPortraitItemWidth, *this);
    // Stays hidden until showStrip meets a kind that has a strip.
    scrolltoolbar->setHidden(true);

    // The index strip: the four function buttons on one spot (one shown at a time), the refresh
    // button at the right and the ticker between them.
    const FootIndexStrip foot = addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .strip = ScreenChrome::Strip::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Search});
    IndexView = foot.strip.view;
    // btnAction tells the buttons apart by tag alone, so the two that addScreenChrome supplied are
    // given this screen's tags.
    foot.strip.refresh->setTag(kRefreshButton);
    aboutBtn = foot.strip.information;
    aboutBtn->setTag(kInformationButton);
    editBtn = IndexStrip::makeButton(0, "Edit_H20.png", kEditButton);
    boundBtn_sh = IndexStrip::makeButton(0, "SHBound_H20.png", kShanghaiBondButton);
    boundBtn_sz = IndexStrip::makeButton(0, "SZBound_H20.png", kShenzhenBondButton);
    // Just the three buttons made here are wired and added; the refresh and information buttons
    // came with the strip.
    for (const auto& button : {editBtn, boundBtn_sh, boundBtn_sz}) {
        button->addAction(this, &StockListViewController::btnAction, UIControlEventTouchUpInside);
        IndexView->addSubview(button);
    }
    indexbar = foot.ticker;
}

UIButton* StockListViewController::functionButton(int type) const
{
    // The refresh button has no case, as it is not one of the four that take turns on one spot; it
    // gives null.
    switch (type) {
    case kEditButton: return editBtn.get();
    case kShanghaiBondButton: return boundBtn_sh.get();
    case kShenzhenBondButton: return boundBtn_sz.get();
    case kInformationButton: return aboutBtn.get();
    default: return nullptr;
    }
}

void StockListViewController::setIndexBarBtnDispaly(int type)
{
    // These four have a case in functionButton, so its result is used unchecked; a button listed
    // here without a case there would dereference null. A type that matches none of them hides all
    // four.
    for (const int button :
        {kEditButton, kShanghaiBondButton, kShenzhenBondButton, kInformationButton})
        functionButton(button)->setHidden(button != type);
}

// --- Appearance and turning ---------------------------------------------------------------------

void StockListViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    const UIInterfaceOrientation orientation =
        UIApplication::sharedApplication().statusBarOrientation();
    // Compared before m_orientation is overwritten; loadMenuItem uses the result to redraw a grid
    // that was off display while the device turned.
    bReload = orientation != m_orientation;
    m_orientation = orientation;
    resizeViews(orientation);
    listRowView->setViewType(menuType);
    loadMenuItem(menuType, listType);
    if (isNeedRequest) {
        const ListPaging& last = DataEngine::Instance().quoteLists().list;
        // Repeats the last request at its old position. wRow goes where processRefresh can pass
        // listType, so it carries the list id.
        listRowView->refresh(last.wRow, last.wTypeid, last.bDirect, last.wPos, kRowsAsked);
        saveCurDistance();
    }
    // One showing uses the flag up, so later appearances lay out without asking until it is raised
    // again.
    isNeedRequest = false;
}

void StockListViewController::orientationChanged()
{
    // Stored first because loadMenuItem picks its measures by it. bReload is not renewed on this
    // path, so the title and rows are reloaded explicitly below; nothing is asked from the engine.
    m_orientation = UIApplication::sharedApplication().statusBarOrientation();
    resizeViews(m_orientation);
    listRowView->setViewType(menuType);
    loadMenuItem(menuType, listType);
    listRowView->reloadTitle();
    listRowView->reloadContents();
    removeMenuView();
}

// Turned, the list takes the whole screen above the strip: the index strip, the ticker and the
// bottom tool bar go.
void StockListViewController::resizeViews(UIInterfaceOrientation orientation)
{
    view()->setTransform(CGAffineTransform::identity());
    const bool turned = isLandscape(orientation);
    layOutBottomBars(turned, IndexView.get(), indexbar.get());
    showNavRightBtn();
}

void StockListViewController::loadMenuItem(int kindId, int list)
{
    const ScreenExtents screen = screenExtents();
    const bool turned = isLandscape(m_orientation);
    // The extents name the device's sides, not width and height, so turning swaps them: with sides
    // of 320 and 480, horizontal goes from 320 to 480 and vertical from 480 to 320.
    const double vertical = turned ? screen.shortSide : screen.longSide;
    const double horizontal = turned ? screen.longSide : screen.shortSide;
    view()->setTransform(CGAffineTransform::identity());
    const double stripTop =
        turned ? screen.shortSide - kLandscapeStripGap - kTurnedLift : screen.longSide - kStripGap;
    scrolltoolbar->setItemWidthInBar(turned ? kLandscapeItemWidth : kPortraitItemWidth);
    scrolltoolbar->setFrame({0, stripTop, horizontal, kStripHeight});
    listRowView->reCalcAnimationPos({0, 0, horizontal, vertical});

    const QuoteListKind& kind = quoteListKind(kindId);
    showStrip(kind, list);
    const std::string title = kind.titleFor(list);
    // The gap belongs to the kind, so two kinds can differ in grid height in the same orientation.
    // Turned, kTurnedLift comes off here just as it does from stripTop, which moves the grid's
    // foot and the strip together.
    const double height =
        turned ? vertical - kind.landscapeGap - kTurnedLift : vertical - kind.portraitGap;
    const Rect listFrame{0, 0, horizontal, height};
    // Has to be compared before setFrame; afterwards the frames would match and a changed height
    // would not redraw the rows.
    const bool resized = listRowView->frame() != listFrame;
    listRowView->setFrame(listFrame);
    listRowView->setRtList(listFrame);
    listRowView->setTitleName(title);
    setTitle(title);
    listRowView->setListId(list);

    // A pending reset is carried out once: rows and offset are dropped and the kind's default sort
    // is set before the header is built and its sort column marked. The branch below keeps the
    // rows and the sort and just redraws.
    if (resetStatusType == 1) {
        listRowView->clearViewData();
        listRowView->clearOffset();
        listRowView->reset();
        listRowView->setSortOrder(kind.defaultSort, 0);
        resetStatusType = 0;
        listRowView->buildListHeader();
        listRowView->markSortColumn();
        listRowView->reloadTitle();
    } else if (bReload || resized) {
        listRowView->reloadTitle();
        listRowView->reloadContents();
    }
    if (const std::optional<std::string> counted = listRowView->getTitle())
        titleC->setTitleText(*counted);
    setTitle(title);
}

void StockListViewController::switchToViewData(int kindId, int list)
{
    // Kept in the fields because later appearances, turns and refreshes work from them, not from
    // these arguments.
    menuType = kindId;
    listType = list;
    DataEngine::Instance().countMarketListAfresh();
    listRowView->reset();
    // Emptied before loadMenuItem, whose reload on a changed frame could otherwise draw the old
    // list's rows under the new title. No request is made in this method; its callers follow with
    // one that suits the list.
    listRowView->clearViewData();
    loadMenuItem(kindId, list);
    listRowView->setViewType(kindId);
    listRowView->setListId(list);
}

// --- Requests and answers -----------------------------------------------------------------------

void StockListViewController::processRefresh()
{
    DataEngine& engine = DataEngine::Instance();
    const ListPaging& last = engine.quoteLists().list;
    // With rows held the same page is asked again, say from position 40. With none, the list named
    // by listType is asked from position 0, keeping the last wTypeid and bDirect.
    if (!engine.quoteLists().stocklistlist.empty())
        listRowView->refresh(last.wRow, last.wTypeid, last.bDirect, last.wPos, kRowsAsked);
    else
        listRowView->refresh(listType, last.wTypeid, last.bDirect, 0, kRowsAsked);
}

void StockListViewController::didBecomeActive(const Notification&)
{
    // A screen with isviewupdate down still refreshes if it is found in its navigation controller.
    if (!isviewupdate && !_isfindVBCinNav(navigationController(), this))
        return;
    isForceViewUpdate = true;
    saveCurDistance();
    processRefresh();
}

// The grid took the answer first; the title shows its page counter.
void StockListViewController::responseList(int32_t)
{
    // The grid is null until loadSelfView has run; an answer before that is ignored.
    if (!listRowView)
        return;
    const std::optional<std::string> counted = listRowView->getTitle();
    if (!counted)
        return;
    listRowView->setViewType(menuType);
    showCountedTitle(*this, *counted, countedName(*counted));
}

void StockListViewController::removeSelfView()
{
    removeMenuView();
    listRowView->clearOffset();
    listRowView->reset();
    listRowView->clearViewData();
    DataEngine& engine = DataEngine::Instance();
    // A strip tap can load the important indexes, own stocks and history besides the market list,
    // so the engine is told to forget all four, not just the list last shown.
    engine.forgetMarketList();
    engine.forgetShown({DataEngine::ShownRecord::ImportantIndexes});
    engine.forgetOwnListRows(QuoteList::kOwnStocks);
    engine.forgetOwnListRows(QuoteList::kHistory);
}

int StockListViewController::getSelfSelListOffset() const
{
    // -1 stands for a grid not yet built. The setter drops an offset given at that stage, so
    // restoring one has to wait for loadSelfView.
    return listRowView ? listRowView->offsetpos : -1;
}

void StockListViewController::setSelfSelListOffset(int offset)
{
    if (listRowView)
        listRowView->offsetpos = offset;
}
