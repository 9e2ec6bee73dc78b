/*
 * Shows a quote panel above a scrolling list of ticks and pages through those ticks when the list
 * is pulled past an edge. Data is not passed in: requests go to the engine, and the answer
 * callbacks make the views reread what it holds. m_FlipPageType links the scroll callbacks to the
 * answers: a pull sets Older or Newer, resizeContents turns that into Answered, and the end of the
 * scrolling returns it to Idle. loadSelfView must run first, since it makes the views and sets the
 * row height on which the paging offsets rest.
 */
#include "Market/ViewController/PanKouViewController.h"

#include "Market/CustomClasses/ColumnLayout.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ListViewAnimation.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/PanKouDetailView.h"
#include "Market/View/PanKouView.h"
#include "Market/ViewController/FootIndexStrip.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIToolbar.h"
#include "Util/SecurityKind.h"
#include "Util/Util.h"
#include "Market/DataProvider/TimerState.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kNavigationBarHeight = 44;
using bottom_bars::kToolbarHeight;
constexpr double kTitleRowHeight = 27;
constexpr int kPanelRows = 10;
// Given as the position when the latest ticks are wanted; the paging requests give a position
// taken from the tick window instead.
constexpr int32_t kNewestTick = -1;
constexpr double kArrowWidthPerRow = 1.3;
constexpr int32_t kSpinnerHeight = 15;
constexpr const char* kLetGo = "松开立刻刷新数据...";
constexpr const char* kLoading = "正在下载数据...";

// These values are the buttons' tags, which btnAction casts back to this type.
enum class StripButton { Refresh = 0, Information = 1, AddOwnStock = 10, RemoveOwnStock = 11 };
// The information button asks for a page the page table does not have, so it opens nothing.
constexpr int kInformationPage = 12;

// Unscoped, so responseSelfSelOperation can compare the engine's int32_t result with these without
// a cast.
enum OwnStockResult : int32_t { Added = 0, Removed = 1 };

// The format must take exactly one int. Text beyond 63 bytes would be cut by snprintf; the prompts
// used here are far shorter.
std::string pullPrompt(const char* format)
{
    char text[64];
    std::snprintf(text, sizeof text, format, int(PanKouViewController::kTicksPerPage));
    return text;
}

}  // namespace

PanKouViewController::PanKouViewController() = default;

PanKouViewController::~PanKouViewController() = default;

void PanKouViewController::loadSelfView()
{
    const Rect app = UIScreen::mainScreen().applicationFrame();
    const double w = app.width;
    const double h = app.height;
    const double contentHeight =
        std::trunc(h - kNavigationBarHeight - kToolbarHeight - IndexStrip::kHeight);
    // The indicator frames and both paging thresholds are multiples of this height, so it is set
    // before any of them is worked out.
    m_rowHeight = StandardFonts::GetSysFontHeight2(PanKouView::kFontSize);
    const double row = m_rowHeight;
    auto root = std::make_shared<UIView>(app);

    // The quote panel, the tick list's title, then the tick list down to the index strip.
    ColumnLayout column(app.x, 0, w);
    baseInfo = std::make_shared<PanKouView>(Rect{}, this);
    baseInfo->setFrame(column.take(kPanelRows * row));
    detailTitle = std::make_shared<PanKouDetailTitleView>(column.take(kTitleRowHeight), this);
    scrollview = std::make_shared<UIScrollView>(column.takeTo(contentHeight));
    scrollview->setScrollEnabled(true);
    scrollview->setShowsVerticalScrollIndicator(true);
    scrollview->setShowsHorizontalScrollIndicator(false);
    scrollview->setScrollsToTop(false);
    scrollview->setBackgroundColor(UIColor::clear());
    scrollview->setCanCancelContentTouches(false);
    scrollview->setDelegate(this);
    const Size list = scrollview->frame().size();
    detailCtns = std::make_shared<PanKouDetailView>(Rect{0, 0, list.width, list.height}, this);

    const auto makeIndicator = [&](double y, const char* arrow) {
        auto indicator = std::make_shared<ListViewAnimation>(Rect{0, y, w, 2 * row});
        indicator->setArrowImage(UIImage::imageNamed(arrow));
        indicator->setTopLabelTextColor(UIColor::white());
        indicator->setBottomLabelTextColor(UIColor::white());
        indicator->setTopLabelTextFont(UIFont::boldSystem(PanKouView::kFontSize - 1));
        indicator->setBottomLabelTextFont(UIFont::boldSystem(PanKouView::kFontSize));
        indicator->setTopLabeltextAligment(TextAlignment::Left);
        indicator->setBottomLabeltextAligment(TextAlignment::Left);
        indicator->setAnimationHeight(2 * m_rowHeight);
        // The product is cut to a whole number: a row height of 16 gives 20.8, so the arrow is 20
        // wide.
        indicator->setArrowWidth(int32_t(m_rowHeight * kArrowWidthPerRow));
        indicator->setArrrowHeight(2 * m_rowHeight);
        indicator->setActiveHeight(kSpinnerHeight);
        indicator->resizeContentsView();
        return indicator;
    };
    // Two rows above the content's start, this indicator comes into sight only when the list is
    // pulled down past its top.
    m_topLVA = makeIndicator(-2 * row, "downArrow.png");
    // A provisional place; resizeContents moves this indicator to the end of the content once the
    // ticks are counted.
    m_bottomLVA = makeIndicator(h, "upArrow.png");

    const FootIndexStrip foot = makeFootIndexStrip(*this);
    const IndexStrip& strip = foot.strip;
    strip.setRefreshInset(IndexStrip::kNearRefreshInset);
    addSelBtn = IndexStrip::makeButton(0, "addSelect_H20.png", int(StripButton::AddOwnStock));
    delSelBtn = IndexStrip::makeButton(0, "delSelect_H20.png", int(StripButton::RemoveOwnStock));
    // Both buttons share one place on the strip and stay hidden until a result in
    // responseSelfSelOperation shows one of them.
    addSelBtn->setHidden(true);
    delSelBtn->setHidden(true);
    for (UIButton* button :
        {strip.information.get(), strip.refresh.get(), addSelBtn.get(), delSelBtn.get()})
        button->addAction(this, &PanKouViewController::btnAction, UIControlEventTouchUpInside);
    strip.view->addSubview(addSelBtn);
    strip.view->addSubview(delSelBtn);
    IndexView = strip.view;

    root->addSubview(baseInfo);
    root->addSubview(detailTitle);
    // As children of the scroller, the indicators move with the ticks; on the root view they would
    // stay put during a pull.
    scrollview->addSubview(detailCtns);
    scrollview->addSubview(m_topLVA);
    scrollview->addSubview(m_bottomLVA);
    root->addSubview(scrollview);
    root->addSubview(IndexView);
    root->addSubview(foot.ticker);
    setView(root);
    addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Search});
    m_FlipPageType = Paging::Idle;

    titleC->setTitleText("盘口信息");
    setTitle("盘口信息");
}

void PanKouViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    const DataEngine& e = DataEngine::Instance();
    // Unless both the code and the name are known, the title already set is left alone.
    if (!e.security().stk_code.empty() && !e.security().stk_name.empty())
        titleC->setSecurityTitle(e.security().stk_name, e.security().stk_code);
}

// Leaving blanked the panel and the list; shown again, they show what the engine holds, as an
// opener that finds the records held asks for no fresh ones.
void PanKouViewController::showSelfView()
{
    // The list gets its height from the number of ticks held before its view is asked to show
    // them.
    resizeContents();
    baseInfo->showHeldRecords();
    detailTitle->setNeedsDisplay();
    detailCtns->showHeldRecords();
}

void PanKouViewController::removeSelfView()
{
    // The panel stands for all the views here, as loadSelfView makes them together; before that
    // there is nothing to reset.
    if (!baseInfo)
        return;
    baseInfo->reset();
    detailCtns->reset();
    // The next visit starts from the newest ticks, even if the user left while reading older ones.
    isRefresh = true;
    m_FlipPageType = Paging::Idle;
    scrollview->setContentOffset({0, 0});
}

void PanKouViewController::didBecomeActive(const Notification&)
{
    if (!isviewupdate)
        return;
    saveCurDistance();
    // Set before the request, because processRefresh skips the newest ticks while this flag is
    // clear.
    isRefresh = true;
    processRefresh(true);
}

void PanKouViewController::processRefresh(bool full)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.security().stk_code;
    if (code.empty())
        return;
    // The group is a local that lives until the function returns, so the requests below are all
    // made while it is open.
    RequestGroup group(e, QueueStart::Keep);
    if (full)
        e.requestSecuritySData(code);
    e.requestDynamic(code);
    // The market comes from the first two characters of the code. The breadth is asked for only
    // when the security is an index and its market is 1 or 2.
    const int market = Util::converMarket(std::string_view(code).substr(0, 2));
    if (isIndexKind(securityKind(e.security().stk_type)) && (market == 1 || market == 2))
        e.requestUpDown(code);
    // Pulling for an older page clears this flag, so a timed refresh does not replace the page
    // being read with the newest ticks.
    if (isRefresh)
        e.requestIncrementalMinTrade(code, kNewestTick, int16_t(-kTicksPerPage));
}

double PanKouViewController::olderThreshold() const
{
    // The indicator takes the two rows below the content, and the view's height is subtracted to
    // turn its lower end into an offset. With 16-point rows, content 400 high and a view of 200,
    // that is 400 + 32 - 200 = 232.
    return scrollview->contentSize().height + 2 * m_rowHeight - scrollview->frame().height;
}

double PanKouViewController::newerThreshold() const
{
    // Offsets above the content's start are negative: 16-point rows give -32.
    return -2.0 * m_rowHeight;
}

void PanKouViewController::holdAt(double y)
{
    scrollview->setContentOffset({0, y});
}

bool PanKouViewController::ticksFitView() const
{
    // With 16-point rows and a view of 200, 12 ticks (192) fit and 13 (208) do not. The view's
    // height is truncated here just as in resizeContents, so both judge by the same number.
    const double ticks = m_rowHeight * double(DataEngine::Instance().ticks().mintradelistex.size());
    return ticks <= std::trunc(scrollview->frame().height);
}

// A list shorter than its view is only padded for the pulls: it rests at its top, where the
// padding's end would cut its first row.
void PanKouViewController::restShortListAtTop()
{
    if (ticksFitView())
        holdAt(0);
}

// With few ticks or none the list is still a little taller than its view, so both indicators
// can be pulled into sight.
void PanKouViewController::resizeContents()
{
    if (!scrollview)
        return;
    const DataEngine& e = DataEngine::Instance();
    const double row = m_rowHeight;
    const double w = std::trunc(scrollview->frame().width);
    const double s = std::trunc(scrollview->frame().height);
    // In a view of 200, anything from no ticks to 12 rows of 16 points gives a height of 202,
    // while 13 rows give 208.
    const double h = ticksFitView() ? s + 2 : row * double(e.ticks().mintradelistex.size());
    // Both indicators are ended, whichever page was asked for. The first argument names the
    // indicator: true for the top one, false for the bottom one.
    m_topLVA->endRefreshAction(true, kTicksPerPage);
    m_bottomLVA->endRefreshAction(false, kTicksPerPage);
    if (m_FlipPageType != Paging::Idle) {
        // The state must change before the list moves. While it is still Older or Newer,
        // scrollViewDidScroll would push the offset back to the threshold.
        m_FlipPageType = Paging::Answered;
        holdAt(0);
    }
    scrollview->setContentSize({w, h});
    detailCtns->setFrame({0, 0, w, h});
    // Runs on each call, paging or not, so any tick answer that gets here brings the list back to
    // its first row.
    holdAt(0);
    m_topLVA->setFrame({0, -2 * row, w, 2 * row});
    // Follows the new content height, from which olderThreshold also works out where this
    // indicator is fully in view.
    m_bottomLVA->setFrame({0, h, w, 2 * row});
}

// While a page downloads its indicator stays in sight, whatever the finger does.
void PanKouViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    const double y = scrollView.contentOffset().y;
    const double older = olderThreshold();
    const double newer = newerThreshold();
    // Past the threshold the label says to let go, or that data is loading if a page was already
    // asked for. Short of it the pull prompt returns, except during an older download, when the
    // loading label is left alone. The top indicator below works the same way.
    if (y > older) {
        m_bottomLVA->changArrowAnimate(false, false);
        m_bottomLVA->setBottomLabelText(m_FlipPageType == Paging::Older ? kLoading : kLetGo);
    } else if (m_FlipPageType != Paging::Older) {
        m_bottomLVA->resetArrowAnimate(false, false);
        m_bottomLVA->setBottomLabelText(pullPrompt("上拉查看后%d数据"));
    }
    if (y < newer) {
        m_topLVA->changArrowAnimate(true, false);
        m_topLVA->setBottomLabelText(m_FlipPageType == Paging::Newer ? kLoading : kLetGo);
    } else if (m_FlipPageType != Paging::Newer) {
        m_topLVA->resetArrowAnimate(true, false);
        m_topLVA->setBottomLabelText(pullPrompt("下拉查看前%d数据"));
    }
    // Setting an offset can itself report a scroll, as in UIKit, so it is set only when it
    // differs; otherwise this callback could keep calling itself.
    if (m_FlipPageType == Paging::Older && y != older)
        holdAt(older);
    else if (m_FlipPageType == Paging::Newer && y != newer)
        holdAt(newer);
}

// A window at position 0 or below has nothing before it to page to.
void PanKouViewController::scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate)
{
    DataEngine& e = DataEngine::Instance();
    const double y = scrollView.contentOffset().y;
    // An older threshold of 232.6 becomes 232. The newer one is whole already, since m_rowHeight
    // is an int.
    const double older = std::trunc(olderThreshold());
    const double newer = std::trunc(newerThreshold());
    const SecurityMinData* window = e.ticks().securitymindatalistex.get();
    const std::string& code = e.security().stk_code;
    // The window must also belong to the current code: its position counts the ticks of one
    // security and means nothing for another.
    const bool pageable =
        window != nullptr && window->pos > 0 && !code.empty() && e.ticks().windowOwner.isOf(code);
    if (y > older && pageable) {
        holdAt(older);
        m_bottomLVA->startRefreshAction(false, kTicksPerPage);
        m_FlipPageType = Paging::Older;
        // A negative count reads backwards. For a window at position 100 holding 20 ticks, this
        // asks from 100 with -20, and the newer page is asked from 120 with 20.
        e.requestIncrementalMinTrade(code, window->pos, int16_t(-kTicksPerPage));
        isRefresh = false;
    } else if (y < newer && pageable) {
        holdAt(newer);
        m_topLVA->startRefreshAction(true, kTicksPerPage);
        m_FlipPageType = Paging::Newer;
        e.requestIncrementalMinTrade(code, window->pos + window->num, kTicksPerPage);
    } else {
        // Reached when the finger lifts short of a threshold or exactly on it, or when there is no
        // window to page from.
        m_FlipPageType = Paging::Idle;
        // If the list is still gliding, scrollViewDidEndDecelerating puts a short list to rest
        // instead.
        if (!willDecelerate)
            restShortListAtTop();
    }
}

void PanKouViewController::scrollViewDidEndDecelerating(UIScrollView&)
{
    switch (m_FlipPageType) {
    // The glide may have ended elsewhere, so the list is put back where the loading indicator
    // shows.
    case Paging::Older: holdAt(std::trunc(olderThreshold())); break;
    case Paging::Newer: holdAt(std::trunc(newerThreshold())); break;
    // The page arrived while the list was still moving; it settles at the top and the paging is
    // over.
    case Paging::Answered:
        holdAt(0);
        m_FlipPageType = Paging::Idle;
        break;
    case Paging::Idle: restShortListAtTop(); break;
    }
}

void PanKouViewController::btnAction(UIControl& sender)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.security().stk_code;
    // Each button needs a current security, the information button included.
    if (code.empty())
        return;
    // A tag that matches no case does nothing.
    switch (StripButton(sender.tag())) {
    case StripButton::AddOwnStock: e.addSelfSelStock(code); break;
    case StripButton::RemoveOwnStock: e.delSelfSelStock(code); break;
    case StripButton::Information:
        ScreenNavigator::active().jumpToBrowser(kInformationPage, "");
        break;
    // A refresh by hand leaves out the static data, as the timed one does.
    case StripButton::Refresh: processRefresh(false); break;
    }
}

void PanKouViewController::responseUpdate(const void* timer)
{
    const DataEngine& e = DataEngine::Instance();
    if (isRefreshDue(timer, e.timers().updatetimer1, e.timers().t1))
        processRefresh(false);
}

// Every tick answer of the engine comes here, whoever asked for it; an empty window ends a
// page download too, so the indicator does not stay loading.
void PanKouViewController::responseSecurityMin(const void*)
{
    // With no window held, the list and the paging state stay as they are.
    if (!isviewupdate || !DataEngine::Instance().ticks().securitymindatalistex)
        return;
    // The list is resized first, so the redraw covers the height of the new ticks.
    resizeContents();
    detailCtns->setNeedsDisplay();
}

// The result does not say which code changed; the buttons follow the last change.
void PanKouViewController::responseSelfSelOperation(int32_t result)
{
    // A result can arrive before loadSelfView has made the buttons.
    if (!isviewupdate || !addSelBtn)
        return;
    // The button shown offers the opposite of what was just done: after an addition, the removal.
    // Any other result leaves both as they are.
    if (result == Added) {
        delSelBtn->setHidden(false);
        addSelBtn->setHidden(true);
    } else if (result == Removed) {
        delSelBtn->setHidden(true);
        addSelBtn->setHidden(false);
    }
}
