/*
 * Runs a futures product list with a strip of categories above the index strip. Appearing and
 * confirming a market both go through loadViewDataStatus, which sets the title, takes the
 * orientation, lays the views out and sends a pending request. resizeViews rereads the categories
 * from the engine, so menuCategoryArray, classIDArray, curClassID and curClassIndex change
 * together with the layout. Category taps and the refresh button send new requests, whose answers
 * reach responseProductList. A tapped product opens the futures chart, and the underlying-stock
 * button leads to a quote list.
 */
#include "Market/ViewController/ProductListViewController.h"

#include "Foundation/Log.h"
#include "Foundation/NotificationCenter.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/PageGroup.h"
#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/ProductListView.h"
#include "Market/ViewController/ListScreenLayout.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIToolbar.h"

#include <algorithm>

namespace {

using namespace bottom_bars;
using namespace list_screen;

constexpr double kLandscapeListGap = 86;
constexpr double kLandscapeListGapNoStrip = 55;
constexpr int kPortraitItemWidth = 65;
constexpr int kLandscapeItemWidth = 70;
constexpr int kDefaultSort = 1;
constexpr int kRows = 20;
// A product class of this kind lists the stocks underlying its contracts: the underlying-stock
// button stands in for the information button and the strip keeps its items.
constexpr int32_t kUnderlyingKind = 127;
constexpr int kUnderlyingList = 26;
constexpr int kUnderlyingListKind = 1006;
constexpr int kInformationPage = 12;
constexpr UIColor kSegmentTint{0.384f, 0.384f, 0.384f, 1};

// The texts of a category column (names or class ids), numbers read from texts too.
std::vector<std::string> textsOf(const PlistValue::Dict& tree, const char* key)
{
    std::vector<std::string> texts;
    const auto it = tree.find(key);
    // A missing key or a value that is not an array gives an empty list, so the caller needs no
    // check of its own.
    if (it == tree.end() || it->second.array() == nullptr)
        return texts;
    for (const PlistValue& value : *it->second.array())
        texts.push_back(value.isString() ? value.stringValue() : std::to_string(value.intValue()));
    return texts;
}

}  // namespace

ProductListViewController::ProductListViewController()
{
    relayOutOnTurnsWhileShown(*this, m_orientation, [this](bool turned) {
        // resizeViews passes bReload on to the grid refresh, so the flag has to be stored before
        // the call.
        bReload = turned;
        resizeViews(m_orientation);
    });
}

ProductListViewController::~ProductListViewController()
{
    // Ends the registrations made under this address before the object goes away.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void ProductListViewController::loadSelfView()
{
    const std::shared_ptr<UIView> root = setListScreenRoot(*this);
    const double w = root->bounds().width;
    const double h = screenExtents().longSide;

    // Sized for portrait from the long side of the screen. The first resizeViews corrects the
    // frame for the actual orientation.
    listRowView = std::make_shared<ProductListView>(Rect{0, 0, w, h - kStripGap}, this);
    listRowView->attachOperation(this);
    listRowView->setFirstColTitle(std::nullopt);
    bView = listRowView;
    root->addSubview(listRowView);

    scrolltoolbar =
        addListStrip(*root, Rect{0, h - kStripGap, w, kStripHeight}, kPortraitItemWidth, *this);
    // The strip has no items yet, so it stays hidden until a layout finds categories for it.
    scrolltoolbar->setHidden(true);

    segment = std::make_shared<UISegmentedControl>(std::vector<std::string>{"市场", "查询"});
    segment->setFrame({0, 0, 100, 30});
    // Momentary segments do not stay selected, so the same one can be tapped again and still
    // report a change of value.
    segment->setMomentary(true);
    segment->setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    segment->setBackgroundColor(UIColor::clear());
    segment->setTintColor(kSegmentTint);
    segment->setMultipleTouchEnabled(false);
    segment->addAction(this, &ProductListViewController::segmentAction, UIControlEventValueChanged);
    navigationItem().setRightBarButtonItem(std::make_shared<UIBarButtonItem>(segment));

    // The strip: the underlying-stock and information buttons on one spot (one shown at a time),
    // the refresh button at the right and the ticker between them.
    const FootIndexStrip foot = addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .strip = ScreenChrome::Strip::AtFoot,
            .menu = standardMenu()});
    IndexView = foot.strip.view;
    selSelectBtn = foot.strip.information;
    selSelectBtn->setTag(kInformationButton);
    refreshBtn = foot.strip.refresh;
    refreshBtn->setTag(kRefreshButton);
    // This button shares the strip with the information button and starts hidden.
    // setIndexBarBtnDispaly swaps the two, and both are handled by btnAction.
    underlyBtn = IndexStrip::makeButton(0, "UnderlyingStock_H20.png", kUnderlyingButton);
    underlyBtn->setHidden(true);
    underlyBtn->addAction(this, &ProductListViewController::btnAction, UIControlEventTouchUpInside);
    IndexView->addSubview(underlyBtn);
    indexbar = foot.ticker;
}

UIButton& ProductListViewController::stripButton(StripButton button) const
{
    // The refresh case breaks out to the final return, so a value outside the enumeration also
    // gets a button instead of running off the end.
    switch (button) {
    case kUnderlyingButton: return *underlyBtn;
    case kInformationButton: return *selSelectBtn;
    case kRefreshButton: break;
    }
    return *refreshBtn;
}

void ProductListViewController::setIndexBarBtnDispaly(int type)
{
    // Each button is shown only for its own tag, so passing any other value hides both.
    underlyBtn->setHidden(type != kUnderlyingButton);
    selSelectBtn->setHidden(type != kInformationButton);
}

void ProductListViewController::clearTitle()
{
    titleC->setTitleText("");
    setTitle("");
}

// --- Appearance and layout ----------------------------------------------------------------------

void ProductListViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    loadViewDataStatus();
}

void ProductListViewController::loadViewDataStatus()
{
    const std::string& market = DataEngine::Instance().futuresProducts().prodcutListTile;
    // With no market name in the engine, the titles already shown are kept.
    if (!market.empty()) {
        titleC->setTitleText(market);
        setTitle(market);
    }
    bReload = takeStatusBarOrientation(m_orientation);
    // The opener that asked for a reset sends the first request itself.
    if (resetStatusType == 1)
        isNeedRequest = false;
    // The layout comes before the request because requestLastPage asks the list how many rows it
    // can show, and the list should have its new frame by then.
    resizeViews(m_orientation);
    if (isNeedRequest && listRowView) {
        requestLastPage();
        saveCurDistance();
    }
    // Cleared even when nothing was sent, so the next appearance does not send a request left over
    // from this one.
    isNeedRequest = false;
}

// The market's categories and the one selected: the engine's current category, looked up by
// name, its class id from the same place of the class ids (only where both lists hold it).
void ProductListViewController::readCategories()
{
    menuCategoryArray.clear();
    DataEngine& engine = DataEngine::Instance();
    const PlistValue::Dict& third = engine.futuresProducts().dicThirdCategory;
    // With no category tree the names stay empty, which resizeViews takes to mean that no strip is
    // needed. The class ids and the selection are not touched on this path.
    if (third.empty())
        return;
    menuCategoryArray = textsOf(third, "C3Name");
    classIDArray.clear();
    for (const std::string& id : textsOf(third, "C3Classid"))
        classIDArray.push_back(int32_t(std::atoi(id.c_str())));
    // The parent class and -1 stand when no category matches. With names A, B, C and ids 11, 12,
    // the current name B selects id 12 at index 1, while C is at index 2, past the ids, and keeps
    // the parent class.
    curClassID = engine.futuresProducts().parentClassId;
    curClassIndex = -1;
    const auto found = std::find(menuCategoryArray.begin(), menuCategoryArray.end(),
        engine.futuresProducts().curCategoryName);
    const auto at = std::size_t(found - menuCategoryArray.begin());
    if (found != menuCategoryArray.end() && at < classIDArray.size()) {
        curClassID = classIDArray[at];
        curClassIndex = int32_t(at);
    }
}

void ProductListViewController::resizeViews(UIInterfaceOrientation orientation)
{
    view()->setTransform(CGAffineTransform::identity());
    // The categories must be read first: whether there are any decides the list height and the
    // strip's visibility below.
    readCategories();
    const bool withStrip = !menuCategoryArray.empty();
    const bool turned = isLandscape(orientation);
    const ScreenExtents screen = screenExtents();
    const double w = turned ? screen.longSide : screen.shortSide;
    const double h = turned ? screen.shortSide : screen.longSide;
    // On a short side of 320, a turned list gets 320 - 86 = 234 points with the strip and 320 - 55
    // = 265 without it, less kTurnedLift in both cases. Upright, the gap is kStripGap or
    // kIndexStripGap.
    const double listHeight = turned
        ? h - (withStrip ? kLandscapeListGap : kLandscapeListGapNoStrip) - kTurnedLift
        : h - (withStrip ? kStripGap : kIndexStripGap);
    const Rect listFrame{0, 0, w, listHeight};
    // The frame and the list rectangle must be given the same size; only the animation position
    // uses the full screen height.
    listRowView->setFrame(listFrame);
    listRowView->reCalcAnimationPos({0, 0, w, h});
    listRowView->setRtList(listFrame);
    scrolltoolbar->setFrame(
        {0, turned ? h - kLandscapeStripGap - kTurnedLift : h - kStripGap, w, kStripHeight});
    scrolltoolbar->setItemWidthInBar(turned ? kLandscapeItemWidth : kPortraitItemWidth);
    layOutBottomBars(turned, IndexView.get(), indexbar.get());
    // Runs before the grid refresh so that the heading of the first column is already set when the
    // grid is refreshed.
    loadScrollToolBar(menuCategoryArray);

    refreshGridAsShown(*listRowView, resetStatusType, bReload, kDefaultSort);
    // Has the last word on visibility. For a class of underlying stocks loadScrollToolBar returns
    // without touching it, so this line alone decides there.
    scrolltoolbar->setHidden(!withStrip);
}

void ProductListViewController::loadScrollToolBar(const std::vector<std::string>& names)
{
    DataEngine& engine = DataEngine::Instance();
    const std::string& market = engine.futuresProducts().prodcutListTile;
    // This test comes before the one for empty names, so such a class shows the market name over
    // the first column even when categories exist.
    if (engine.futuresProducts().nKindid == kUnderlyingKind) {
        setIndexBarBtnDispaly(kUnderlyingButton);
        listRowView->setFirstColTitle(market);
        return;
    }
    setIndexBarBtnDispaly(kInformationButton);
    if (names.empty()) {
        scrolltoolbar->setHidden(true);
        listRowView->setFirstColTitle(market);
        return;
    }
    scrolltoolbar->setScrollBarItems(names);
    scrolltoolbar->setHidden(false);
    // With no category selected the strip is filled and shown, but nothing is highlighted and the
    // first column keeps its heading. The test also guards the index used below.
    if (curClassIndex == -1 || std::size_t(curClassIndex) >= names.size())
        return;
    scrolltoolbar->showPageOfItem(curClassIndex);
    scrolltoolbar->setHighlightSelectedItem(curClassIndex);
    listRowView->setFirstColTitle(names[std::size_t(curClassIndex)]);
}

// --- Requests -----------------------------------------------------------------------------------

void ProductListViewController::requestLastPage()
{
    DataEngine& engine = DataEngine::Instance();
    // List, sort, direction and position repeat the last request, but the number of rows is what
    // the list can show now, not the fixed 20.
    const ListPaging& last = engine.futuresProducts().pdt;
    engine.requestProductList(uint32_t(last.wRow), uint16_t(last.wTypeid), int8_t(last.bDirect),
        int16_t(last.wPos), int16_t(listRowView->getCanShowRowCount()));
}

// A strip that kept its items after the market changed (a class of underlying stocks) may offer
// an item past the new market's categories: such a tap asks for nothing.
void ProductListViewController::scrollToolBarItemClick(UIButton& item, int)
{
    const int tapped = item.tag();
    // The negative test has to precede the casts to an unsigned type. Both arrays are checked
    // because ids and names can differ in length: with 3 names and 2 ids, a tap on item 2 is
    // refused.
    if (tapped < 0 || std::size_t(tapped) >= classIDArray.size() ||
        std::size_t(tapped) >= menuCategoryArray.size()) {
        hylog("category %d: the market has no such category", tapped);
        return;
    }
    // Stored before the request so that a refresh pressed while the product list is empty asks for
    // this same category.
    curClassID = classIDArray[std::size_t(tapped)];
    DataEngine& engine = DataEngine::Instance();
    engine.requestProductList(uint32_t(curClassID), kDefaultSort, 0, 0, kRows);
    const std::string& name = menuCategoryArray[std::size_t(tapped)];
    engine.nameProductCategory(name);
    curClassIndex = tapped;
    scrolltoolbar->setHighlightSelectedItem(tapped);
    listRowView->setFirstColTitle(name);
    // The old category's rows are cleared once the request is made, so they do not stand under the
    // new heading while the answer is awaited.
    listRowView->clearViewData();
    removeMenuView();
}

void ProductListViewController::btnAction(UIControl& sender)
{
    DataEngine& engine = DataEngine::Instance();
    switch (sender.tag()) {
    case kRefreshButton:
        // With products held, the page on screen is asked for again with its own list, sort,
        // direction and position: a list at position 20 asks for 20 rows from 20. With none, the
        // current class is asked for from position 0 in the default sort.
        if (!engine.futuresProducts().productlist.empty()) {
            engine.requestProductList(uint32_t(listRowView->listId()),
                uint16_t(listRowView->sortId()), int8_t(listRowView->sortDirection()),
                int16_t(listRowView->pagePosition()), kRows);
        } else {
            engine.requestProductList(uint32_t(curClassID), kDefaultSort, 0, 0, kRows);
        }
        saveCurDistance();
        break;
    case kInformationButton: ScreenNavigator::active().jumpToBrowser(kInformationPage, ""); break;
    case kUnderlyingButton: openUnderlyingStock(); break;
    default: break;
    }
}

// The stock underlying the selected contract (the first one when none is selected) on the
// quote list screen.
void ProductListViewController::openUnderlyingStock()
{
    const int selected = listRowView->selectedRow();
    // A negative selection falls back to row 0. If the list has no row to give, the method ends
    // before the engine or the screen changes.
    const std::shared_ptr<ITEM_ROW> row = listRowView->getCurSelRow(selected >= 0 ? selected : 0);
    if (!row)
        return;
    DataEngine& e = DataEngine::Instance();
    // The contract is opened in the engine before any navigation, so both ways of reaching the
    // quote list start from it.
    e.openFuturesContract(row->code, row->name);
    ScreenNavigator::active().memory().futuersKline_cycleIndex = 5;
    ScreenNavigator::active().memory().futureskline_indIndex = 0;
    ScreenNavigator* navigator = ScreenNavigator::current();
    // If going back to a quote list succeeds, nothing more is done here. Only when it fails is the
    // screen opened anew and the underlying list requested. A missing navigator also ends here.
    if (navigator == nullptr || navigator->popViewEx(true, ScreenId::QuoteList))
        return;
    navigator->switchCurView(kUnderlyingListKind, kUnderlyingList);
    e.requestStockList(kUnderlyingList, uint16_t(e.settings().nRankField), 1, 0, 0, kRows);
}

void ProductListViewController::didBecomeActive(const Notification&)
{
    ScreenNavigator* navigator = ScreenNavigator::current();
    // Being in the navigation stack is not enough: the navigator's futures product screen must
    // also be this very object. A set update flag refreshes without either test.
    const bool onStack = navigator != nullptr &&
        navigator->screenIn(ScreenId::FuturesProducts) == this &&
        _isfindVBCinNav(navigationController(), this);
    if (!isviewupdate && !onStack)
        return;
    saveCurDistance();
    requestLastPage();
}

// The grid took the answer first; the title shows its page counter.
void ProductListViewController::responseProductList(const void*)
{
    if (!listRowView)
        return;
    // Without a title from the list, the one on screen is left alone. Otherwise the counted text
    // and the bare name are both passed on.
    if (const std::optional<std::string> counted = listRowView->getTitle())
        showCountedTitle(*this, *counted, countedName(*counted));
}

// --- A product tapped ---------------------------------------------------------------------------

void ProductListViewController::onClicked(ViewBase* view, const void* userdata)
{
    ViewBaseController::onClicked(view, userdata);
    // Taps reported by another view are ignored. The list must pass an ITEM_ROW, since the cast
    // does not check it.
    if (view == listRowView.get() && userdata != nullptr)
        openProduct(*static_cast<const ITEM_ROW*>(userdata));
}

// The futures chart walks the product list from the row's place; its first group follows an
// emptied queue, so list requests still waiting go.
void ProductListViewController::openProduct(const ITEM_ROW& row)
{
    DataEngine& e = DataEngine::Instance();
    // The row's place, the origin list and the contract are all recorded before the switch, so the
    // chart screen starts with the engine already on the tapped product.
    e.openProductOfRow(row.rowId, row.code);
    ScreenNavigator::active().memory().list_infoMine = row.bInfoMine;
    e.setSecurityOrigin({.list = DataEngine::SecurityOriginList::Products});
    e.openFuturesContract(row.code, row.name);
    ScreenNavigator::active().memory().futuersKline_cycleIndex = 5;
    ScreenNavigator::active().memory().futureskline_indIndex = 0;
    // Only the switch depends on a navigator; the chart's request group is sent in either case.
    if (ScreenNavigator* navigator = ScreenNavigator::current())
        navigator->switchCurView(int(ScreenId::FuturesChart), std::nullopt);
    requestPageGroup(ChartPage::FuturesMinute, row.code);
}

void ProductListViewController::removeSelfView()
{
    removeMenuView();
    clearTitle();
    // The strip stays hidden until resizeViews runs again and finds categories.
    scrolltoolbar->setHidden(true);
    listRowView->reset();
    listRowView->clearViewData();
    // The engine's products go as well as the rows in the view, so leaving the screen does not
    // keep the list held.
    DataEngine::Instance().forgetProducts();
}

void ProductListViewController::segmentAction(UIControl& sender)
{
    // The cast relies on this action being registered on the segmented control alone. Index 0
    // opens the market picker, 1 opens the stock search, and another index, such as that of no
    // selection, does nothing.
    const auto& control = static_cast<UISegmentedControl&>(sender);
    if (control.selectedSegmentIndex() == 0)
        loadMarketList();
    else if (control.selectedSegmentIndex() == 1)
        ScreenNavigator::active().findStock();
}
