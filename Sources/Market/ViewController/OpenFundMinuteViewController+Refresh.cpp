/*
 * Chooses, for a page of the fund chart screen, between a new request and a redraw of what the
 * engine already holds. A refresh goes through refreshPage, which stops when there is no code to
 * send and then splits: the trend is asked for by a group of two requests, each other page by one
 * request picked from a table. Walking the fund list changes the engine's current fund first, then
 * empties the trend and asks for the new one. The quote bar is filled from the fund list's row.
 */
#include "Market/ViewController/OpenFundMinuteViewController.h"

#include "Market/CustomClasses/IndexStrip.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/RequestGroup.h"
#include "Market/DataProvider/OpenFundList.h"
#include "Market/View/OpenFundDetailView.h"
#include "Market/View/OpenFundMinuteView.h"
#include "Market/ViewController/ListOfOrigin.h"
#include "Market/ViewController/OpenFundDetailViewController.h"
#include "Market/ViewController/OpenFundPageControllers.h"

// The screen asks only when the user does something: a page chosen (asked when the fund's data
// is not held), the refresh button and becoming active (asked whatever is held), a walk to
// another fund (the trend's group). Pages 1 to 4 are asked for by themselves, outside any group.

namespace {

// The longest code the screen sends.
constexpr std::size_t kMaxCodeBytes = 128;
// The information button's page, which the web pages do not know: it opens nothing.
constexpr int kNoPage = 12;

// A code of 128 bytes still passes; one of 129 becomes the empty string, which refreshPage takes
// as nothing to ask for.
std::string sendableCode(const std::string& code)
{
    return code.size() <= kMaxCodeBytes ? code : std::string();
}

// The fund list's row the screen shows, when the list holds it.
OpenFundList_Stock* currentRow()
{
    const FundState& funds = DataEngine::Instance().funds();
    const int32_t index = funds.stockfunc_curIndex;
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // number. The slot found may itself hold null, so callers test the result.
    if (index < 0 || std::size_t(index) >= funds.openfundstocklist.size())
        return nullptr;
    return funds.openfundstocklist[std::size_t(index)].get();
}

void requestTrendGroup(const std::string& code)
{
    DataEngine& e = DataEngine::Instance();
    // The group object lives until the function returns, so both requests are made while it
    // exists.
    RequestGroup group(e, QueueStart::Keep);
    e.requestOpenFundInfo(code);
    e.requestOpenFundTrend(code);
}

}  // namespace

void OpenFundMinuteViewController::processRefresh(bool force)
{
    refreshPage(currentPage(), force);
}

void OpenFundMinuteViewController::refreshPage(Page page, bool force)
{
    const std::string code = sendableCode(DataEngine::Instance().funds().openfund_code);
    // With no code to send, nothing is asked and nothing is redrawn, even when force is set.
    if (code.empty())
        return;
    if (page == Page::Trend)
        refreshTrend(force);
    else
        refreshListPage(page, force);
}

void OpenFundMinuteViewController::refreshTrend(bool force)
{
    const DataEngine& e = DataEngine::Instance();
    const FundState& funds = e.funds();
    // The held chart is tested against the current fund's code, so a chart left by another fund
    // does not count as held.
    if (!force && e.holdsFundChartOf(funds.openfund_code)) {
        minuteView->setNeedsDisplay();
        return;
    }
    requestTrendGroup(sendableCode(funds.openfund_code));
}

void OpenFundMinuteViewController::refreshListPage(Page page, bool force)
{
    // Pages 1 to 4: the engine's record of the page, and its request.
    using FundPage = DataEngine::FundPage;
    struct ListPage {
        FundPage record;
        void (DataEngine::*request)(std::string_view);
    };
    // Indexed by page number, so the rows must keep the order of the Page values: Holdings is 2
    // and picks the third row. Row 0 only fills the trend's place, and its null request makes the
    // function return.
    static constexpr ListPage kListPages[kPageCount] = {
        {FundPage::Overview, nullptr},
        {FundPage::Overview, &DataEngine::requestOpenFundDetail},
        {FundPage::Holdings, &DataEngine::requestOpenFundHolderStock},
        {FundPage::Shares, &DataEngine::requestOpenFundShares},
        {FundPage::Structure, &DataEngine::requestOpenFundStruct},
    };
    const ListPage& list = kListPages[int(page)];
    if (list.request == nullptr)
        return;
    DataEngine& e = DataEngine::Instance();
    // Comes before the held check, so that a redraw finds the pages already set to the current
    // fund.
    followShownFund();
    if (force || !e.holdsFundPageOf(list.record, e.funds().openfund_code)) {
        (e.*list.request)(sendableCode(e.funds().openfund_code));
        return;
    }
    redrawPage(page);
}

void OpenFundMinuteViewController::redrawPage(Page page)
{
    switch (page) {
    case Page::Trend: minuteView->setNeedsDisplay(); return;
    case Page::Overview: detailviewC->detailView().setNeedsDisplay(); return;
    case Page::Holdings: holderstockviewC->grid().refreshDisplay(); return;
    case Page::Shares: sharesviewC->grid().refreshDisplay(); return;
    case Page::Structure: strcutviewC->grid().refreshDisplay(); return;
    }
}

void OpenFundMinuteViewController::stepThroughList(Step step)
{
    DataEngine& engine = DataEngine::Instance();
    const FundState& funds = engine.funds();
    const int count = int(funds.openfundstocklist.size());
    const int current = funds.stockfunc_curIndex;
    // An empty list, or an index outside it, gives no row to step from.
    if (count == 0 || current < 0 || current >= count)
        return;
    const int next = list_of_origin::wrappedStep(current, count, step);
    // In a list of one fund the step wraps back to the same row, and the chart is left as it is.
    if (next == current)
        return;
    const OpenFundList_Stock* row = funds.openfundstocklist[std::size_t(next)].get();
    if (row == nullptr)
        return;
    // The engine's current fund has to change before the calls below: showFundTitle and
    // followShownFund both read it from the engine.
    engine.openFundOfRow(next, row->code, row->name);
    showFundTitle();
    minInfoBar->clearViewData();
    minuteView->clearViewData();
    minuteView->reset();
    requestTrendGroup(sendableCode(row->getCodeString()));
    // Whichever page is shown, only the trend's group is asked for; the other pages are switched
    // to the new fund without a request of their own.
    followShownFund();
}

void OpenFundMinuteViewController::btnAction(UIControl& sender)
{
    switch (IndexStrip::Button(sender.tag())) {
    case IndexStrip::Button::Refresh: processRefresh(true); return;
    case IndexStrip::Button::Information:
        ScreenNavigator::active().jumpToBrowser(kNoPage, "");
        return;
    }
}

void OpenFundMinuteViewController::didBecomeActive(const Notification&)
{
    if (isviewupdate)
        processRefresh(true);
}

void OpenFundMinuteViewController::responseOpenFundTrend(const void*)
{
    // The figures come from the fund list's row and not from the argument, which is ignored.
    // Without a row the bar keeps what it shows.
    OpenFundList_Stock* row = currentRow();
    if (row == nullptr)
        return;
    minInfoBar->setPriceBGImage(nullptr);
    minInfoBar->setPriceVal(row->getValueString());
    minInfoBar->setLabelValText(InfoPair::Third, row->getNumValueString());
    minInfoBar->setLabelValTextColor(InfoPair::Third, row->getNumValueColor());
    minInfoBar->setLabelValText(InfoPair::Fourth, row->getZFString());
    minInfoBar->setLabelValTextColor(InfoPair::Fourth, row->getZFColor());
}
