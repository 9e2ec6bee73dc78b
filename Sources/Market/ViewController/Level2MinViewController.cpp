/*
 * Builds a page whose three segments share the area under a header, and turns the selected segment
 * into one group of data requests. loadSelfView creates the views once, and showViewByIndex
 * afterwards only switches their hidden flags. A tap on the control goes through segmentAction,
 * which shows the views, places the mark button and then asks for data; a selection made in code
 * stops before the asking. processRefresh weighs what the engine holds against the market's status
 * to choose full, incremental or no requests. Until loadSelfView has run, segCtrl is null and the
 * refresh, selection and mark methods return at once.
 */
#include "Market/ViewController/Level2MinViewController.h"

#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/BuySellView.h"
#include "Market/View/DelegateQueueView.h"
#include "Market/View/L2BaseInfoView.h"
#include "Market/View/Level2MinView.h"
#include "Market/View/Level2ScatterView.h"
#include "Market/ViewController/L2BuySellViewController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISegmentedControl.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"

namespace {

// Status bar, navigation bar, the host's panels, strip, tool bar and page dots.
constexpr double kHeightTakenAbove = 20 + 44 + 45 + 40 + 40 + 27 + 7;
// The chart is 201 points wide while the capital panel starts at 200, so the two overlap by one
// point; the panel is added later and lies on top there.
constexpr double kChartWidth = 201;
constexpr double kCapitalLeft = 200;
constexpr double kSegmentInset = 5;
constexpr double kSegmentTop = 2.5;
constexpr double kSegmentHeight = 35;
constexpr float kSegmentTint = 0.384f;
constexpr double kSegmentFontSize = 15;
constexpr int kInfoMineTag = 15;
constexpr double kInfoMineSize = 32;
constexpr double kInfoMineFontSize = 18;
constexpr double kMarkInset = 4;
constexpr Point kButtonAnchor{12, 16};  // the mark's point inside the button
constexpr UIColor kYellow{1, 1, 0, 1};

// What the page finds held before it asks, all read at once.
struct Held {
    // now() fills these by position, so a new flag must take the same place here and in its return
    // list.
    bool minute, capital, ddx, difference, volume, book, distribution;

    static Held now()
    {
        const DataEngine& e = DataEngine::Instance();
        const auto& l2 = e.level2();
        // The minute trend counts as held only when the static record is present and the trend
        // belongs to the current code. The other flags test presence alone; DDX needs both a
        // non-empty list and a positive count, and the book needs the order book as well as the
        // Level-2 details.
        return {e.security().securitystaticlist && e.holdsMinuteTrendOf(e.security().stk_code),
            l2.capitalinfoitem != nullptr, !l2.minddx_ddx.empty() && l2.minddx_count > 0,
            l2.mindiffer_count > 0, !l2.level2minbuysellvollist.empty(),
            e.orderBook().buyselldata && l2.l2exbuysellinfo, l2.level2catter != nullptr};
    }
};

// The chart's lower-pane series: whether it is held, and its full and incremental requests.
struct Series {
    bool Held::*held;
    void (DataEngine::*full)(std::string_view);
    void (DataEngine::*merge)();
};

// The chart's techType() is the index into this table: 0 is DDX, 1 the difference, 2 the volume.
// Reordering the rows would fetch a series the chart is not showing.
constexpr Series kSeries[] = {
    {&Held::ddx, &DataEngine::requestLevel2MinDDX, &DataEngine::requestMargLevel2MinDDX},
    {&Held::difference, &DataEngine::requestLevel2MinDiffer,
        &DataEngine::requestMargLevel2MinDiffer},
    {&Held::volume, &DataEngine::requestLevel2BuySellVol, &DataEngine::requestMargLevel2BuySellVol},
};

}  // namespace

Level2MinViewController::Level2MinViewController() = default;

Level2MinViewController::~Level2MinViewController() = default;

double Level2MinViewController::dataViewHeight()
{
    // The parts taken away add up to 223 points, so a screen 480 points high leaves 257 for the
    // data views.
    return UIScreen::mainScreen().bounds().height - kHeightTakenAbove;
}

void Level2MinViewController::loadSelfView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    const double w = screen.width;
    const double h = dataViewHeight();
    auto root = std::make_shared<UIView>(screen);
    root->setBackgroundColor(UIColor::black());

    // The data views start at kHeaderHeight in the root's coordinates, which leaves the first 40
    // points to the header. reCalcMineBtnPos adds the same offset to the chart's own coordinates.
    l2minuteView = std::make_shared<Level2MinView>(Rect{0, kHeaderHeight, kChartWidth, h}, this);
    l2minuteView->attachOperation(this);
    l2baseInfoV = std::make_shared<L2BaseInfoView>(
        Rect{kCapitalLeft, kHeaderHeight, w - kCapitalLeft, h}, this);
    ddkzView = std::make_shared<Level2ScatterView>(Rect{0, kHeaderHeight, w, h}, this);
    // Only the child controller's view joins this page's root; the controller itself stays in the
    // member because reset() reaches its book and queue through it.
    l2BuySellC = std::make_shared<L2BuySellViewController>();
    l2BuySellC->view()->setFrame({0, kHeaderHeight, w, h});
    bView = l2minuteView;
    root->addSubview(l2minuteView);
    root->addSubview(l2baseInfoV);
    root->addSubview(ddkzView);
    root->addSubview(l2BuySellC->view());

    auto header = std::make_shared<UIImageView>(Rect{0, 0, w, kHeaderHeight});
    header->setImage(UIImage::imageNamed("BG_32H.png")->stretchableImage(0, 0));
    root->addSubview(header);
    segCtrl = std::make_shared<UISegmentedControl>(
        std::vector<std::string>{"Level2十档", "资金流向", "大单监控"});
    segCtrl->setFrame({kSegmentInset, kSegmentTop, w - 2 * kSegmentInset, kSegmentHeight});
    segCtrl->setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    segCtrl->setBackgroundColor(UIColor::clear());
    segCtrl->setTintColor({kSegmentTint, kSegmentTint, kSegmentTint, 1});
    segCtrl->setSelectedSegmentIndex(MoneyFlow);
    segCtrl->addAction(this, &Level2MinViewController::segmentAction, UIControlEventValueChanged);
    changeUISegmentFont(*segCtrl, UIFont::boldSystem(kSegmentFontSize));
    root->addSubview(segCtrl);

    infoMineBtn = UIButton::buttonWithType(UIButtonType::Custom);
    infoMineBtn->setFrame({0, 0, kInfoMineSize, kInfoMineSize});
    infoMineBtn->setTag(kInfoMineTag);
    infoMineBtn->setBackgroundColor(UIColor::clear());
    infoMineBtn->setTitle("⋇", UIControlStateNormal);
    infoMineBtn->setTitleColor(kYellow, UIControlStateNormal);
    infoMineBtn->titleLabel().setFont(UIFont::boldSystem(kInfoMineFontSize));
    infoMineBtn->addAction(
        this, &Level2MinViewController::infoMinBtnAction, UIControlEventTouchUpInside);
    // The button stays hidden until reCalcMineBtnPos finds a mark to put it on. It is added last,
    // so it lies above the chart and receives the touch.
    infoMineBtn->setHidden(true);
    root->addSubview(infoMineBtn);
    setView(root);
    // The data views overlap and all start out visible, so one segment must be picked before the
    // page appears. This has to follow their creation, since showViewByIndex uses them without a
    // null check.
    showViewByIndex(MoneyFlow);
}

int Level2MinViewController::selectedSegment() const
{
    // Before the control exists the answer is MoneyFlow, the segment that loadSelfView selects
    // first.
    return segCtrl ? segCtrl->selectedSegmentIndex() : MoneyFlow;
}

void Level2MinViewController::showViewByIndex(int index)
{
    // An index outside the three segments leaves the views as they are instead of hiding them all.
    if (index < TenLevels || index > LargeOrders)
        return;
    l2BuySellC->view()->setHidden(index != TenLevels);
    l2minuteView->setHidden(index != MoneyFlow);
    l2baseInfoV->setHidden(index != MoneyFlow);
    ddkzView->setHidden(index != LargeOrders);
}

void Level2MinViewController::segmentAction(UIControl&)
{
    showViewByIndex(selectedSegment());
    reCalcMineBtnPos();
    // A refresh that is not full lets held data stand after the close and asks for increments
    // during trading where the engine offers them.
    processRefresh(false);
    changeUISegmentFont(*segCtrl, UIFont::boldSystem(kSegmentFontSize));
}

// The control reports no change of a selection made in code, so the page shows the segment's
// views itself and stays consistent with the control.
void Level2MinViewController::setShowSegmentCtrlByIndex(int index)
{
    if (!segCtrl)
        return;
    segCtrl->setSelectedSegmentIndex(index);
    showViewByIndex(index);
    reCalcMineBtnPos();
}

void Level2MinViewController::processRefresh(bool full)
{
    if (!segCtrl)
        return;
    DataEngine& e = DataEngine::Instance();
    const SecurityStatic* security = e.security().securitystaticlist.get();
    // Without a static record the status is asked for market 0.
    const bool open = !l2minuteView || ViewBase::checkUpdateStatus(security ? security->market : 0);
    const Held held = Held::now();
    const int segment = selectedSegment();
    // With the market closed, a book or distribution already held needs no request unless `full`
    // insists. MoneyFlow is left out because it has several parts, and requestMoneyFlow decides on
    // each of them separately.
    if (!full && !open &&
        ((segment == TenLevels && held.book) || (segment == LargeOrders && held.distribution)))
        return;
    const std::string& code = e.security().stk_code;
    if (code.empty())
        return;

    // The group is opened only after the early returns, so a refresh refused above never starts
    // one. The requests from here to attachRequest() go out together.
    RequestGroup group(e, QueueStart::Keep);
    if (!security)
        e.requestSecuritySData(code);
    // After the close the dynamic quote is asked for only along with a missing minute trend on the
    // MoneyFlow segment; during trading it goes with every segment.
    if (open || (segment == MoneyFlow && !held.minute))
        e.requestDynamic(code);
    switch (segment) {
    case TenLevels:
        e.requestBuySell(code);
        e.requestLevel2BuySellInfo(code);
        // The queues go on from the held ones' query only when those are the security's.
        e.requestDelegateQueue(code, e.level2().queueOwner.isOf(code) ? e.level2().wtqueryid : 0);
        break;
    case MoneyFlow: requestMoneyFlow(full, open); break;
    case LargeOrders: e.requestLevel2Scatter(code, 0, kLargeOrderRows); break;
    default: break;
    }
    e.attachRequest();
}

// While the market trades the held series are brought up to date; after the close only what
// is missing is asked for, whatever `full` says.
void Level2MinViewController::requestMoneyFlow(bool full, bool open)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.security().stk_code;
    const Held held = Held::now();
    const bool askMinute = open || !held.minute;
    if (askMinute && ScreenNavigator::active().memory().list_infoMine)
        e.requestInfoMinTime(code, e.infoMineTimeOf(code));
    // A held trend gets an increment while the market trades, or the whole trend again when `full`
    // is set. A missing one is asked for whole at any time, and a held one after the close causes
    // no request.
    if (open && held.minute && !full)
        e.requestMargMinute();
    else if (askMinute)
        e.requestMinute(code);
    if (open || !held.capital)
        e.requestCapitalInfo(code);
    if (!l2minuteView)
        return;
    // A lower pane showing something outside the table needs no series request, and the check also
    // keeps the index within bounds.
    const int32_t tech = l2minuteView->techType();
    if (tech < 0 || tech >= int32_t(std::size(kSeries)))
        return;
    const Series& series = kSeries[tech];
    const bool seriesHeld = held.*series.held;
    // The same choice for the series: open and held gives the increment, open with `full` gives
    // the whole series, closed gives the whole series only if it is missing. Increments carry no
    // code, unlike full requests.
    if (open && seriesHeld && !full)
        (e.*series.merge)();
    else if (!seriesHeld || (open && full))
        (e.*series.full)(code);
}

void Level2MinViewController::reset()
{
    // loadSelfView creates the views together, so this one check stands for all of them.
    if (!l2minuteView)
        return;
    l2minuteView->clearViewData();
    l2baseInfoV->clearViewData();
    ddkzView->clearViewData();
    l2BuySellC->book()->clearViewData();
    l2BuySellC->queue()->clearViewData();
    l2minuteView->reset();
}

void Level2MinViewController::setMinuteViewUserInteractionEnabled(bool enabled)
{
    if (selectedSegment() != MoneyFlow || !l2minuteView)
        return;
    // The cursor goes away whether touches are being switched on or off, so none is left standing
    // on a chart that no longer responds.
    l2minuteView->hideCursor();
    l2minuteView->setUserInteractionEnabled(enabled);
}

void Level2MinViewController::responseMinute(int32_t)
{
    // A new minute answer can move the mark, so the button is placed again whatever the answer's
    // value.
    reCalcMineBtnPos();
}

// The mark is pulled back inside the price pane by a few points near its edges.
void Level2MinViewController::reCalcMineBtnPos()
{
    if (!segCtrl)
        return;
    const Rect pane = l2minuteView->rtMin();
    // Other segments have no mark and get {0, 0}. A y of 0 means no mark, so the test below hides
    // the button for both cases.
    const Point mark =
        selectedSegment() == MoneyFlow ? l2minuteView->reCalcInfoMineBtnPos(pane) : Point{0, 0};
    if (mark.y == 0) {
        infoMineBtn->setHidden(true);
        return;
    }
    // The chart's left edge is the root's left edge, so only y needs shifting.
    const double y = mark.y + kHeaderHeight;
    double x = mark.x + kMarkInset;
    const double right = pane.x + pane.width;
    // In a pane from 0 to 200, a mark at 198 becomes 202, passes the right edge and is pulled back
    // to 196. A mark at -2 becomes 2, closer than 4 points to the left edge, and is moved to 4.
    // The left check runs last and so wins in a very narrow pane.
    if (x > right)
        x = right - kMarkInset;
    if (x - kMarkInset < pane.x)
        x = pane.x + kMarkInset;
    // The anchor turns the mark's point into the button's corner: x 196 and y 90 give a frame
    // starting at 184, 74.
    infoMineBtn->setFrame({x - kButtonAnchor.x, y - kButtonAnchor.y, kInfoMineSize, kInfoMineSize});
    infoMineBtn->setHidden(false);
}

void Level2MinViewController::infoMinBtnAction(UIControl&)
{
    WebPages::showSecurityInformation(DataEngine::Instance().security().stk_code);
}
