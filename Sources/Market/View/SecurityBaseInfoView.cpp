/*
 * Formats the engine's static and dynamic records into a cached list of label and value rows and
 * paints them inside an outline with rules. A new quote, a page turn or a clearing only marks the
 * cache stale and asks for a redraw; the next draw rebuilds it through formatRows. drawRect must
 * store the bounds before drawAsix runs, because the row height is computed from them. The helpers
 * at the top pick the best levels from the shared book array and the price that colours are judged
 * against.
 */
#include "Market/View/SecurityBaseInfoView.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <array>

namespace {

constexpr int kFontSize = 15;

// The lines across the column: under the asks, the bids, the last price block and row 10.
struct Rule {
    int rowsDown;
    RuleStyle style;
};
// The solid rule at 6 parts the six rows both pages share from the nine that change with the page.
constexpr std::array<Rule, 4> kRules{{
    {2, RuleStyle::Dashed},
    {4, RuleStyle::Dashed},
    {6, RuleStyle::Solid},
    {11, RuleStyle::Dashed},
}};

// The best level of one side of the futures book, price 0 when the side is empty. The ask
// side comes first; with an odd count the bid side holds the extra entry.
struct BestLevel {
    int32_t price = 0;
    int32_t volume = 0;
};
// Both sides share one array, asks in the first half and bids in the second, so the best ask is
// the last entry of the first half. With 10 entries half is 5 and the ask is entry 4; with a
// single entry half is 0 and there is no ask.
BestLevel bestAsk(const SecurityDynamic& quote)
{
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number; the array's size caps it from above.
    const std::size_t count =
        std::min(std::size_t(std::max(quote.num, 0)), quote.buysellitems.size());
    const std::size_t half = count / 2;
    return half > 0
        ? BestLevel{quote.buysellitems[half - 1].price, quote.buysellitems[half - 1].num}
        : BestLevel{};
}
// The best bid opens the second half: entry 5 of 10, or entry 2 of 5, where the bids hold entries
// 2 to 4. An empty book gives half = count = 0 and fails the test below, so no entry is read.
BestLevel bestBid(const SecurityDynamic& quote)
{
    const std::size_t count =
        std::min(std::size_t(std::max(quote.num, 0)), quote.buysellitems.size());
    const std::size_t half = count / 2;
    return half < count ? BestLevel{quote.buysellitems[half].price, quote.buysellitems[half].num}
                        : BestLevel{};
}

// A totalequity of 0 counts as not set: with 0 and a lastclose of 3500 the reference is 3500.
int32_t referencePrice(const SecurityStatic& security)
{
    return security.totalequity != 0 ? security.totalequity : security.lastclose;
}

// The price row and the volume row of one side of the book.
void addLevel(std::vector<SummaryRow>& rows, const char* label, BestLevel level, int32_t reference)
{
    // One colour, judged from the price, serves both the price row and the volume row.
    const UIColor colour = Util::getColorFromPrice(level.price, reference);
    const int type = DataEngine::Instance().getSecurityType();
    rows.push_back({label,
        Util::FormatPrice(
            level.price, Util::GetLenCount(type), DataEngine::Instance().getSecurityBit()),
        colour});
    // The volume row has no label of its own. An empty side still adds its two rows, with "--"
    // here, so the rows below keep their places.
    rows.push_back({std::nullopt, level.volume != 0 ? std::to_string(level.volume) : "--", colour});
}

// The change of open interest since the previous day, a fall shown with its sign; empty when
// unchanged.
std::string dayDifference(const SecurityDynamic& quote, const SecurityStatic& security)
{
    // Both operands are widened before the subtraction so that it is done in 64 bits; 1200 now
    // against 1500 before gives "-300".
    const int64_t difference = int64_t(quote.position) - int64_t(security.yposition);
    return difference != 0 ? std::to_string(difference) : std::string();
}

}  // namespace

SecurityBaseInfoView::SecurityBaseInfoView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    fontsize = kFontSize;
}

int SecurityBaseInfoView::getRowHeight() const
{
    // The fraction is dropped: a height of 400 gives 26 points a row, so fifteen rows fill 390 and
    // 10 stay free at the bottom.
    return int(float(rtclient_.height / kRows));
}

// Formatting waits for the next draw, so several quotes arriving between two draws cost one
// formatting.
void SecurityBaseInfoView::rowsChanged()
{
    rowsStale_ = true;
    setNeedsDisplay();
}

void SecurityBaseInfoView::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    ViewBase::touchesBegan(touches, event);
    if (touches.size() == 1) {
        nType = nType == Page::Trading ? Page::Range : Page::Trading;
        rowsChanged();
    }
}

void SecurityBaseInfoView::responseSecurityDynamic(const void*)
{
    rowsChanged();
}

void SecurityBaseInfoView::clearViewData()
{
    DataEngine& engine = DataEngine::Instance();
    engine.forgetShown(
        {DataEngine::ShownRecord::SecurityStatic, DataEngine::ShownRecord::SecurityDynamic});
    // Without this the cached rows would go on showing the forgotten quote.
    rowsChanged();
}

void SecurityBaseInfoView::drawRect(const Rect&)
{
    rtclient_ = bounds();
    if (GraphicsContext* context = GraphicsContext::current()) {
        drawAsix(context, rtclient_);
    }
}

void SecurityBaseInfoView::drawAsix(GraphicsContext* context, const Rect& rt)
{
    const Rect working{rt.x, rt.y + 1, rt.width - 1, rt.height - 1};
    const double r = getRowHeight();
    Gdip::drawRect(context, working, RecordFormat::namedColor("clrBorder"));
    for (const Rule& rule : kRules) {
        drawRowRule(context, working, r, rule.rowsDown, rule.style);
    }
    // Outline and rules are painted on each draw, but the rows are formatted again only after
    // rowsChanged.
    if (rowsStale_) {
        rows_ = formatRows(nType);
        rowsStale_ = false;
    }
    // The rectangle passed is that of the first row, one row high and moved down by the text drop.
    drawSummaryRows(
        rows_, Rect{working.x, working.y + kSummaryTextDrop, working.width, r}, fontsize);
}

std::vector<SummaryRow> SecurityBaseInfoView::formatRows(Page page)
{
    const DataEngine& engine = DataEngine::Instance();
    const auto& staticRecord = engine.security().securitystaticlist;
    SecurityDynamic* dynamicRecord = engine.dynamicOf(engine.futuresProducts().productCode);
    // Either record missing gives an empty list, which is cached like any other until the next
    // rowsChanged.
    if (!staticRecord || dynamicRecord == nullptr) {
        return {};
    }
    SecurityStatic& s = *staticRecord;
    SecurityDynamic& q = *dynamicRecord;
    const int32_t reference = referencePrice(s);
    std::vector<SummaryRow> rows;
    rows.reserve(kRows);
    addLevel(rows, "卖出", bestAsk(q), reference);
    addLevel(rows, "买入", bestBid(q), reference);
    rows.push_back({"最新", q.getNewPriceString(), q.getNewPriceColor()});
    rows.push_back({"涨幅", q.getZFString(), q.getZFColor()});
    // The shared part has added 2 + 2 + 1 + 1 = 6 rows; each branch must add 9 to reach kRows, on
    // which the row height is based.
    if (page == Page::Trading) {
        rows.insert(rows.end(),
            {
                {"涨跌", q.getZDString(), q.getZDColor()},
                {"均价", q.getAvgPriceString(), q.getAvgPriceColor()},
                {"总手", q.getVolumeString(), q.getVolumeColor()},
                {"现手", q.getCurVolString(), q.getCurVolColor()},
                {"持仓", q.getPositionString(), q.getPositionColor()},
                {"增仓", q.getIncStockString(), q.getIncStockColor()},
                {"日增", dayDifference(q, s), q.getDayDiffColor()},
                {"结算", q.getSettlementString(), q.getSettlementColor()},
                {"前结", s.getTotalEquityString(), s.getTotalEquityColor()},
            });
    } else {
        rows.insert(rows.end(),
            {
                {"最高", q.getHighPriceString(), q.getHighPriceColor()},
                {"最低", q.getLowPriceString(), q.getLowPriceColor()},
                {"昨收", s.getLastCloseString(), s.getLastCloseColor()},
                {"振幅", q.getZFFString(), q.getZFFColor()},
                {"量比", q.getRatioString(), q.getRatioColor()},
                {"内盘", q.getSellString(), q.getSellColor()},
                {"外盘", q.getBuyString(), q.getBuyColor()},
                {"涨停", s.getStopPriceString(), s.getStopPriceColor()},
                {"跌停", s.getStopFallString(), s.getStopFallColor()},
            });
    }
    return rows;
}
