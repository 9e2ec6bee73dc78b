/*
 * Lays out the attention screen of the engine's current stock, asks for its two attention trends
 * and relays the period choice to the charts. loadSelfView builds the panel, charts, period
 * control and index strip, and the other methods rely on them being there. The refresh button, the
 * timer tick and the return to the foreground end in processRefresh, which decides whether to ask
 * and in which form. A change of period makes no request here: segmentAction hands a date count to
 * both charts. isReset makes segmentAction skip one call, so reset raises it before calling there.
 */
#include "Market/ViewController/StockAttentionViewController.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/IndexStrip.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/View/AttenPlateMinView.h"
#include "Market/View/AttentionStockInfoView.h"
#include "Market/View/IndexBarView.h"
#include "Market/View/StockAttentionHistogramView.h"
#include "Market/ViewController/ScreenChrome.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIToolbar.h"
#include "Util/Util.h"
#include "Market/DataProvider/TimerState.h"

#include <cmath>

namespace {

constexpr const char* kTitle = "关注度";
// As many dates as kFiveWeeks, the longer of the two periods, so one answer serves both segments
// and a switch needs no further request.
constexpr uint16_t kAttentionPoints = 26;
// Shanghai's trading window decides whether held trends are worth asking again.
constexpr int kShanghai = 1;
constexpr int kInformationPage = 12;
// What the charts leave of the screen's height: the strip, the tool bar and the bars above.
constexpr double kChartsGap = 138;
using bottom_bars::kIndexStripGap;
constexpr double kTickerInset = 126;
constexpr UIColor kBackground{0.09f, 0.09f, 0.09f, 1};
constexpr UIColor kSegmentTint{0.237f, 0.237f, 0.237f, 0.95f};
constexpr Rect kSegmentSize{0, 0, 152, 28};
// Measured to the control's left edge: with a width of 152, an inset of 155 leaves 3 points at the
// right, so on a 320-point screen the control spans 165 to 317.
constexpr double kSegmentRightInset = 155;
constexpr double kSegmentDrop = 6;

}  // namespace

StockAttentionViewController::StockAttentionViewController()
{
    setTitle(kTitle);
}

void StockAttentionViewController::loadSelfView()
{
    const Rect screen = UIScreen::mainScreen().bounds();
    const double w = screen.width;
    const double v = std::trunc(screen.height - kChartsGap);
    // The fraction is dropped before v is shared out as 0.4 and 0.6. A height of 480 gives v =
    // 342: the sector chart is 0.4 * 342 + 1 = 137.8 high, and the histogram, 205.2 high, runs
    // from 130.8 to 336.
    const double fontWidth = StandardFonts::GetSysFontWidth();
    // The charts fill V points; the root reaches down to the tool bar so its strip and bar
    // take touches.
    const Rect app = UIScreen::mainScreen().applicationFrame();
    auto root = std::make_shared<UIView>(Rect{0, 0, w, app.height - UINavigationBar::kHeight});
    root->setBackgroundColor(kBackground);
    setView(root);

    // The font width taken from the left half is given to the right one, so the panel and chart
    // widths still sum to w; with w = 320 and a font width of 10 they are 150 and 170.
    stockInfoView =
        std::make_shared<AttentionStockInfoView>(Rect{0, 1, w / 2 - fontWidth, 0.4 * v - 26}, this);
    root->addSubview(stockInfoView);
    const double panelWidth = stockInfoView->frame().width;
    plateMinView = std::make_shared<AttenPlateMinView>(
        Rect{panelWidth + 1, 0, w / 2 + fontWidth, 0.4 * v + 1}, this);
    root->addSubview(plateMinView);
    // Starts 7 points above the sector chart's bottom edge and, being added later, lies over it in
    // that band.
    histogramView = std::make_shared<StockAttentionHistogramView>(
        Rect{0, plateMinView->frame().height - 7, w, 0.6 * v}, this);
    root->addSubview(histogramView);

    segCtrl =
        std::make_shared<UISegmentedControl>(std::vector<std::string>{"最近五天", "最近五周"});
    // Placed from the histogram's frame and added after it, so the control lies on top of the
    // chart; added earlier it would be covered.
    segCtrl->setFrame({w - kSegmentRightInset, histogramView->frame().y + kSegmentDrop,
        kSegmentSize.width, kSegmentSize.height});
    segCtrl->setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    segCtrl->setBackgroundColor(UIColor::clear());
    segCtrl->setTintColor(kSegmentTint);
    segCtrl->setMultipleTouchEnabled(false);
    segCtrl->setSelectedSegmentIndex(0);
    segCtrl->addAction(
        this, &StockAttentionViewController::segmentAction, UIControlEventValueChanged);
    root->addSubview(segCtrl);

    addScreenChrome(*this,
        {.toolbar = ScreenChrome::Toolbar::AtFoot,
            .menu = standardMenu(),
            .rightButton = ScreenChrome::RightButton::Search});
    loadIndexView(screen);
    titleC->setTitleText(kTitle);
}

void StockAttentionViewController::loadIndexView(const Rect& screen)
{
    const double top = screen.height - kIndexStripGap;
    const IndexStrip strip = IndexStrip::make(top, screen.width);
    strip.setRefreshInset(IndexStrip::kNearRefreshInset);
    strip.attach(*view(), this, &StockAttentionViewController::btnAction);
    IndexView = strip.view;
    infoBtn = strip.information;
    refreshBtn = strip.refresh;
    // The own-stock button shares the information button's place and tag, under it and hidden.
    addSelectBtn = IndexStrip::makeButton(0, "addSelect_H20.png", kInformationButton);
    addSelectBtn->setHidden(true);
    addSelectBtn->addAction(
        this, &StockAttentionViewController::btnAction, UIControlEventTouchUpInside);
    IndexView->insertSubviewBelow(addSelectBtn, infoBtn.get());
    // The ticker begins at 77 and is 126 narrower than the screen, which leaves 49 points free at
    // the right: on 320 points it runs from 77 to 271.
    indexbar = std::make_shared<IndexBarView>(
        Rect{77, top, screen.width - kTickerInset, IndexStrip::kHeight}, this);
    view()->addSubview(indexbar);
}

UIButton& StockAttentionViewController::stripButton(StripButton button) const
{
    return button == kInformationButton ? *infoBtn : *refreshBtn;
}

void StockAttentionViewController::viewWillAppear(bool animated)
{
    ViewBaseController::viewWillAppear(animated);
    DataEngine& engine = DataEngine::Instance();
    // The current stock can differ from one showing to the next, so the mark is read from the
    // own-stock list again here; while the screen is up, responseSelfSelOperation keeps it in
    // step.
    showOwnStockMark(engine.isExistSelStock(engine.security().stk_code));
}

void StockAttentionViewController::showOwnStockMark(bool own)
{
    addSelectBtn->setImage(
        UIImage::imageNamed(own ? "delSelect_H20.png" : "addSelect_H20.png"), UIControlStateNormal);
}

void StockAttentionViewController::processRefresh(int flag)
{
    DataEngine& e = DataEngine::Instance();
    const std::string& code = e.security().stk_code;
    if (code.empty())
        return;
    // With one trend missing, even a flag of 0 asks outside trading hours, and both requests then
    // go out with bothHeld false, not just the one for the missing trend.
    const bool bothHeld = !e.attention().plantAttentionTrendList.empty() &&
        !e.attention().stockAttentionTrendList.empty();
    if (flag == 0 && bothHeld && !ViewBase::checkUpdateStatus(kShanghai))
        return;
    // Opened before the first request so that both trend requests are made within its scope;
    // attachRequest follows once the two are in.
    RequestGroup group(e, QueueStart::Keep);
    e.requestAttentionTrendPlate(code, kAttentionPoints, bothHeld);
    e.requestAttentionTrendStock(code, kAttentionPoints, bothHeld);
    e.attachRequest();
}

// Our segmented control reports only the user's choices, so the selection the screen makes here
// goes through segmentAction itself: it clears isReset at once and the user's next choice counts.
void StockAttentionViewController::reset()
{
    stockInfoView->clearViewData();
    plateMinView->clearViewData();
    histogramView->clearViewData();
    plateMinView->reset();
    histogramView->reset();
    // Raised before segmentAction runs. Raised afterwards, that call would push kFiveDays to the
    // charts and the flag would stay up, swallowing the user's next choice.
    isReset = true;
    setSegementIndex(0);
    segmentAction(*segCtrl);
}

void StockAttentionViewController::setSegementIndex(int index)
{
    segCtrl->setSelectedSegmentIndex(index);
}

// The choice changes how many of the held dates the charts show; the requests always ask 26.
void StockAttentionViewController::segmentAction(UIControl&)
{
    if (!isReset) {
        // Index 0 gives 6 dates and index 1 gives 26. Both charts get the same count so that they
        // cover the same period; another index changes nothing.
        const int index = segCtrl->selectedSegmentIndex();
        if (index == 0 || index == 1) {
            const int32_t dates = index == 0 ? kFiveDays : kFiveWeeks;
            plateMinView->setDspType(dates);
            histogramView->setDspType(dates);
        }
    }
    // Lowered whether or not it was up, so one raise, by reset or setResetStatus, suppresses a
    // single call.
    isReset = false;
}

void StockAttentionViewController::removeSelfView()
{
    reset();
}

void StockAttentionViewController::btnAction(UIControl& sender)
{
    // Without a current stock the buttons do nothing, the information button included.
    if (DataEngine::Instance().security().stk_code.empty())
        return;
    switch (sender.tag()) {
    case kRefreshButton: processRefresh(0); break;
    case kInformationButton: ScreenNavigator::active().jumpToBrowser(kInformationPage, ""); break;
    default: break;
    }
}

// The refresh stamp stays where the screen's showing put it, so every tick after the interval
// asks again.
void StockAttentionViewController::responseUpdate(const void* tick)
{
    const DataEngine& e = DataEngine::Instance();
    if (isRefreshDue(tick, e.timers().updatetimer3, e.timers().t3))
        processRefresh(0);
}

void StockAttentionViewController::didBecomeActive(const Notification&)
{
    if (!isviewupdate)
        return;
    saveCurDistance();
    // Flag 1 skips the trading-window test, so a return from the background asks again even for
    // trends already held; an empty stock code still stops it.
    processRefresh(1);
}

void StockAttentionViewController::responseSelfSelOperation(int32_t result)
{
    if (!isviewupdate)
        return;
    // Values other than 0 and 1 leave the mark as it was.
    if (result == 0)
        showOwnStockMark(true);
    else if (result == 1)
        showOwnStockMark(false);
}
