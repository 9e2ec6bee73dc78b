/*
 * Draws one entry of the engine's index list and steps through the list on a repeating timer that
 * lives only while the view is in a window. Quote and list answers are written straight into the
 * engine's shared entries, so the view itself holds just the position and the timer. Those writes
 * ask for no redraw; the timer step and the index answer do. The list can change between steps, so
 * drawing checks the position again.
 */
#include "Market/View/IndexBarView.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/IndexItem.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/DataProvider/StockList.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace {

constexpr int kFontSize = 13;
// List kinds whose rows the engine keeps apart from the quote lists.
constexpr int32_t kRecentlyViewedList = 106;
constexpr int32_t kOwnStockList = 107;

// The indexes whose entries take fresher values from other answers, each found in the index
// list by the first character of its name.
struct TrackedIndex {
    std::string_view code;
    std::string_view nameMark;
};
// trackedEntry matches the code exactly but the entry's name only by its leading bytes, so each
// mark must be encoded as the engine's index names are.
constexpr std::array<TrackedIndex, 3> kTrackedIndexes{{
    {"SH000001", "沪"},
    {"SZ399001", "深"},
    {"KHHSI", "恒"},
}};

// The first entry named with the mark of a tracked code, else null.
IndexItem* trackedEntry(std::string_view code)
{
    const auto tracked = std::find_if(kTrackedIndexes.begin(), kTrackedIndexes.end(),
        [&](const TrackedIndex& index) { return index.code == code; });
    if (tracked == kTrackedIndexes.end()) {
        return nullptr;
    }
    // The list can hold null entries, which are passed over. A tracked code whose index is not in
    // the list gives null, and callers then drop the values.
    for (const auto& entry : DataEngine::Instance().orderBook().indexlist) {
        if (entry && entry->indexname.starts_with(tracked->nameMark)) {
            return entry.get();
        }
    }
    return nullptr;
}

// A price scaled by 10^from brought to 10^to, truncated toward zero and kept within 32 bits.
int32_t rescaled(int32_t price, int32_t from, int32_t to)
{
    // Working in double lets a large price be scaled up without integer overflow. Both digit
    // counts are held to 0..9 and at most one of the loops runs: 312345 from 3 digits to 2 becomes
    // 31234.5 and returns 31234.
    double value = price;
    for (int32_t digits = std::clamp(from, 0, 9); digits > std::clamp(to, 0, 9); --digits) {
        value /= 10;
    }
    for (int32_t digits = std::clamp(from, 0, 9); digits < std::clamp(to, 0, 9); ++digits) {
        value *= 10;
    }
    // The clamp comes before the cast because converting a double outside the 32-bit range is
    // undefined.
    return int32_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()),
        double(std::numeric_limits<int32_t>::max())));
}

}  // namespace

IndexBarView::IndexBarView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    fontsize = kFontSize;
    setBackgroundColor(UIColor::clear());
}

IndexBarView::~IndexBarView()
{
    // The timer's callback holds a bare this, so the timer is stopped before the view goes.
    if (timer) {
        timer->invalidate();
    }
}

bool IndexBarView::isRotating() const
{
    return timer && timer->isValid();
}

// A ticker off screen has nothing to show, so its rotation rests until it is back.
void IndexBarView::didMoveToWindow()
{
    // A move straight from one window to another finds the timer still running, and the check
    // keeps a second one from doubling the pace.
    if (window() != nullptr && !isRotating()) {
        timer = RunLoop::main().scheduleTimer(
            kRotationSeconds, true, [this](Timer&) { handleTimer(); }, lifetime());
    } else if (window() == nullptr && timer) {
        timer->invalidate();
        timer.reset();
    }
}

void IndexBarView::handleTimer()
{
    const auto& indexes = DataEngine::Instance().orderBook().indexlist;
    if (indexes.empty()) {
        return;
    }
    // Three entries show as 0, 1, 2, 0. A position left past the end by a shorter list also
    // returns to 0 here.
    ++sel;
    if (sel > int32_t(indexes.size()) - 1) {
        sel = 0;
    }
    setNeedsDisplay();
}

void IndexBarView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr || DataEngine::Instance().orderBook().indexlist.empty()) {
        return;
    }
    drawIndex(context, bounds());
}

void IndexBarView::drawIndex(GraphicsContext*, const Rect& rt)
{
    const auto& indexes = DataEngine::Instance().orderBook().indexlist;
    // A list replaced by a shorter one can leave the position past its end until the next timer
    // step; nothing is drawn meanwhile, nor for a null entry.
    if (sel < 0 || sel >= int32_t(indexes.size()) || !indexes[std::size_t(sel)]) {
        return;
    }
    IndexItem& entry = *indexes[std::size_t(sel)];
    const double c = StandardFonts::GetSysFontWidth(fontsize);
    const double th = StandardFonts::GetSysFontHeight2(fontsize);
    // The text is centred in the fixed strip height, not in the height of the rectangle: a text
    // height of 15 starts 6 below its top.
    const double top = float(rt.y + (kHeight - th) * 0.5);
    const double x = rt.x;
    // The name takes two character widths plus 3, and the other cells are sized from a third of
    // what two character widths leave. With a width of 320 and c of 10, a third is 100: the price
    // starts at 23 and is 97 wide, and the change starts at 120.
    const double third = (rt.width - 2 * c) / 3;
    const double priceLeft = x + 2 * c + 3;
    const double priceWidth = third - 3;
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    const auto draw = [&](const std::string& text, double left, double width,
                          const UIColor& colour) {
        Gdip::drawStringInRect2(
            style, text, Rect{left, top, width, th}, TextAlignment::Left, colour);
    };
    draw(entry.getIndexNameString(), x, 2 * c + 3, entry.getIndexNameColor());
    draw(entry.getPriceString(), priceLeft, priceWidth, entry.getPriceColor());
    draw(entry.getZDString(), priceLeft + priceWidth, priceWidth - 1, entry.getZDColor());
    draw(entry.getAmountString(), priceLeft + priceWidth + (priceWidth - 1), third + 11,
        entry.getAmountColor());
}

void IndexBarView::responseIndex(const void*)
{
    setNeedsDisplay();
}

// The quote of a tracked index on show; the entry shows it from the next rotation step.
void IndexBarView::responseDynamic(const void*)
{
    const DataEngine& engine = DataEngine::Instance();
    const auto& quote = engine.security().stk_dynamic;
    const auto& security = engine.security().securitystaticlist;
    // The static record supplies the code and the digits of the quote's prices, so a quote without
    // it cannot be placed.
    if (!quote || !security) {
        return;
    }
    IndexItem* entry = trackedEntry(security->getCodeString());
    if (entry == nullptr) {
        return;
    }
    // The entry keeps its own digits: the quote's prices are brought to them.
    entry->price = rescaled(quote->newprice, security->median, entry->bit);
    entry->closeprice = rescaled(quote->lastclose, security->median, entry->bit);
    entry->amount = quote->amount;
}

void IndexBarView::responseList(int32_t)
{
    const QuoteListState& lists = DataEngine::Instance().quoteLists();
    // The list type tells which of the engine's lists to read; reading another would copy values
    // from rows this answer did not bring.
    switch (lists.STK_LISTTYPE) {
    case kRecentlyViewedList: updateIndexData(lists.responsehistorylist); break;
    case kOwnStockList: updateIndexData(lists.responseselfsellist); break;
    default: updateIndexData(lists.stocklistlist); break;
    }
}

void IndexBarView::responseSelfStock(const void*)
{
    const QuoteListState& lists = DataEngine::Instance().quoteLists();
    if (lists.isMainPageSelfSel) {
        updateIndexData(lists.mainpageselfselstocklist);
    }
}

void IndexBarView::updateIndexData(const DataEngine::RefList<StockList>& rows)
{
    for (const auto& row : rows) {
        if (!row) {
            continue;
        }
        if (IndexItem* entry = trackedEntry(row->code)) {
            // Prices are copied unscaled because the row's own digits go with them. The four
            // fields must change together, unlike in responseDynamic, where the entry's digits
            // stay and the prices are converted.
            entry->price = row->newprice;
            entry->closeprice = row->lastcloseprice;
            entry->amount = row->amount;
            entry->bit = row->bit;
        }
    }
}
