/*
 * Lists the shown fund's news titles under one header row. The row count, the page height and the
 * drawing all go through news(), which is empty while another fund's news is held, so they agree
 * with each other. An answer sets the no-data flag and then fits the page to its rows, while
 * clearing drops the list and only redraws.
 */
#include "Market/View/OpenFundNewsListView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/OpenFundNewsItem.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/CustomClasses/Gdip.h"

namespace {

// The announcements held, when they are the shown fund's; none while another fund's are held.
const DataEngine::RefList<OpenFundNewsItem>& news()
{
    // Static, so that a reference to it, and the pointer getData hands out, stay valid after the
    // call.
    static const DataEngine::RefList<OpenFundNewsItem> none;
    const DataEngine& e = DataEngine::Instance();
    const FundState& funds = e.funds();
    return e.holdsFundPageOf(DataEngine::FundPage::News, funds.openfund_code)
        ? funds.openfundnewslist
        : none;
}

}  // namespace

OpenFundNewsListView::OpenFundNewsListView(const Rect& frame, ViewBaseController* controller)
    : ScrollListView(frame, controller)
{
    colcount = 1;
}

int OpenFundNewsListView::getDataCount() const
{
    return int(news().size());
}

const void* OpenFundNewsListView::getData() const
{
    return &news();
}

Rect OpenFundNewsListView::getRealRect() const
{
    // Five entries make 30 * 6 = 180 points; an empty list still keeps the header's 30.
    return {0, 0, kPageWidth, double(kRowHeight * (getDataCount() + 1))};
}

void OpenFundNewsListView::drawHeadr(GraphicsContext*, const Rect& rect)
{
    Gdip::drawStringInRect(0, "标题", {rect.x, rect.y, rect.width, double(kRowHeight)},
        TextAlignment::Left, RecordFormat::namedColor("clrListTitleText"));
}

void OpenFundNewsListView::drawData(GraphicsContext*, const Rect& rect)
{
    for (std::size_t i = 0; i < news().size(); ++i) {
        const OpenFundNewsItem* item = news()[i].get();
        if (item == nullptr)
            continue;
        // The place comes from the index, so a null entry leaves its row blank and the later
        // titles do not move up.
        const Rect row{
            rect.x, rect.y + double(kRowHeight) * double(i + 1), rect.width, double(kRowHeight)};
        Gdip::drawStringInRect(
            0, item->getTitleString(), row, TextAlignment::Left, item->getTitleColor());
    }
}

void OpenFundNewsListView::fitToRows()
{
    resizeTo(getRealRect());
    setNeedsDisplay();
}

void OpenFundNewsListView::responseOpenNewsList(const void*)
{
    isnodata = false;
    fitToRows();
}

void OpenFundNewsListView::responseNoData()
{
    isnodata = true;
    fitToRows();
}

void OpenFundNewsListView::clearViewData()
{
    DataEngine::Instance().forgetFundNews();
    setNeedsDisplay();
}
