/*
 * Draws up to two order queues, one in each half of the panel, from the engine's last Level-2
 * answer. The response methods mark the cached texts stale, and the next draw has formatQueues
 * build them again before drawQueue lays them out. The grid is drawn in any case, while the texts
 * wait until queuesShown finds the security's records and an answer. Rows are counted outwards
 * from the middle line, so the two halves mirror each other.
 */
#include "Market/View/DelegateQueueView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <algorithm>

namespace {

constexpr std::size_t kBookSlots = 20;
// The best ask and the best bid are neighbours in the middle of the twenty slots.
constexpr std::size_t kBestAskSlot = 9;
constexpr std::size_t kBestBidSlot = 10;
constexpr int kVolumesPerRow = 4;
// Below this many shares a queued order is shown with decimals of a trading unit.
constexpr int32_t kWholeUnitShares = 100;
constexpr int kAverageDigits = 1;

// One record of the answer, whichever side it is on. The volumes are borrowed from the engine's
// state, so a record must not outlive the formatting call that made it.
struct QueueRecord {
    int32_t price, orders, count;
    const std::vector<int32_t>& volumes;
};

// The `_sell` fields hold the first record even when it is a bid; its side comes from
// wttype2_sell, not from the field names.
QueueRecord firstRecord(const Level2State& level2)
{
    return {
        level2.wtprice_sell, level2.wtbuysells_sell, level2.wtarray_sellcount, level2.wtarray_sell};
}

// The side of this one comes from wttype1_buy, and it is read only when wttype1_sell, the number
// of records, is 2.
QueueRecord secondRecord(const Level2State& level2)
{
    return {level2.wtprice_buy, level2.wtbuysells_buy, level2.wtarray_buycount, level2.wtarray_buy};
}

// The level of the queue's price in the ten-level book: none while the engine holds no full book.
L2ExBuySellItem* bookLevel(bool bid)
{
    const auto& book = DataEngine::Instance().level2().l2exbuysellinfo;
    // The slots are fixed indexes, so a book of another size is refused as a whole rather than
    // read at the wrong level or past its end.
    if (!book || book->L2Exbuyselllist.size() != kBookSlots)
        return nullptr;
    return &book->L2Exbuyselllist[bid ? kBestBidSlot : kBestAskSlot];
}

}  // namespace

DelegateQueueView::DelegateQueueView(const Rect& frame, ViewBaseController* controller)
    : RecordPanel(frame, controller)
{
    fontsize = kFontSize;
    setBackgroundColor(UIColor::clear());
}

int DelegateQueueView::getRowHeight() const
{
    // Whole pixels only: a height of 410 gives rows of 20, not 20.5. The grid and the texts both
    // use this value, which keeps them aligned.
    return int(rtclient().height / kRows);
}

// Must hold before formatQueues runs, because that dereferences the static and the dynamic record
// without a check of its own.
bool DelegateQueueView::queuesShown()
{
    const DataEngine& engine = DataEngine::Instance();
    return engine.security().securitystaticlist && engine.security().stk_dynamic &&
        engine.level2().wttype1_sell != 0;
}

void DelegateQueueView::responseDelegateQueue(const void*)
{
    // Marked stale even while nothing can be shown, so that a later draw does not use texts from
    // an earlier answer.
    queues_.markStale();
    if (queuesShown())
        setNeedsDisplay();
}

void DelegateQueueView::responseLevel2BuySellInfo(const void*)
{
    queues_.markStale();
}

void DelegateQueueView::clearViewData()
{
    DataEngine::Instance().forgetOrderQueues();
    queues_.markStale();
    setNeedsDisplay();
}

void DelegateQueueView::drawPanel(GraphicsContext* context, const Rect& rt)
{
    drawAsix(context, rt);
    if (!queuesShown())
        return;
    const double half = rt.height / 2;
    // The texts are formatted here only after a stale mark; other draws reuse them. Each queue
    // finds its half by its side, so the order of the records does not matter.
    for (const Queue& queue : queues_.get(formatQueues)) {
        const Rect place = queue.side == Side::Ask ? Rect{rt.x, rt.y, rt.width, half}
                                                   : Rect{rt.x, rt.y + half, rt.width, half};
        drawQueue(queue, place);
    }
}

void DelegateQueueView::drawAsix(GraphicsContext* context, const Rect& rt)
{
    const UIColor border = RecordFormat::namedColor("clrBorder");
    Gdip::drawRect(context, Rect{rt.x, rt.y + 1, rt.width, rt.height - 1}, border);
    const double middle = rt.y + rt.height / 2;
    const double r = getRowHeight();
    // The middle line and one line a row above and below it, which frame the header rows of the
    // two queues.
    for (const double y : {middle, middle - r, middle + r}) {
        const Point line[2] = {{rt.x, y}, {rt.x + rt.width, y}};
        Gdip::drawLine(context, line, 2, border, 1.0f);
    }
}

// The first record goes by its side flag; a second one, when the answer has two, by its own.
// A side other than bid (0) or ask (1) leaves its record out.
std::vector<DelegateQueueView::Queue> DelegateQueueView::formatQueues()
{
    const DataEngine& engine = DataEngine::Instance();
    const Level2State& level2 = engine.level2();
    const SecurityStatic& security = *engine.security().securitystaticlist;
    const int32_t lastClose = engine.security().stk_dynamic->lastclose;
    // A unit below one share would divide by zero: the volumes are then shown in shares.
    const int32_t unit = std::max<int32_t>(security.unit, 1);
    const int priceWidth = Util::GetLenCount(security.type);
    const int volumeWidth = Util::GetLenCount(security.market);

    const auto format = [&](int32_t sideFlag, const QueueRecord& record) -> std::optional<Queue> {
        if (sideFlag != 0 && sideFlag != 1)
            return std::nullopt;
        Queue queue;
        queue.side = sideFlag == 0 ? Side::Bid : Side::Ask;
        queue.price = Util::FormatPrice(record.price, priceWidth, security.median);
        queue.priceColour = Util::getColorFromPrice(record.price, lastClose);
        queue.orders = Util::FromInteger(record.orders) + "笔";
        L2ExBuySellItem* level = bookLevel(queue.side == Side::Bid);
        queue.levelVolume = level ? level->getVolString() : Util::FromInteger(0);
        queue.levelVolumeColour = level ? level->getVolColor() : RecordFormat::namedColor("clrVol");
        // Needs a book level and at least one order, which also keeps the division from having a
        // zero divisor. A level volume of 250 over 4 orders gives 62.5; otherwise the average
        // stays unset and is not drawn.
        if (level && record.orders >= 1)
            queue.average = Util::FormatDStr(float(level->vol) / float(record.orders), volumeWidth,
                                kAverageDigits) +
                "手/笔";
        // Never past the volumes held, whatever count the answer gave.
        const auto held =
            std::size_t(std::clamp<int32_t>(record.count, 0, int32_t(record.volumes.size())));
        const std::size_t shown = std::min<std::size_t>(held, kShownVolumes);
        queue.cutOff = shown == kShownVolumes;
        for (std::size_t i = 0; i < shown; ++i) {
            const int32_t volume = record.volumes[i];
            // With a unit of 100, an order of 50 shares comes to 0.5 and keeps its decimals, while
            // one of 250 is cut to 2 by the integer division.
            queue.volumes.push_back(volume < kWholeUnitShares
                    ? Util::FormatDStr(float(volume) / float(unit), volumeWidth, security.median)
                    : Util::FromInteger(volume / unit));
        }
        return queue;
    };

    std::vector<Queue> queues;
    if (auto first = format(level2.wttype2_sell, firstRecord(level2)))
        queues.push_back(std::move(*first));
    if (level2.wttype1_sell == 2)
        if (auto second = format(level2.wttype1_buy, secondRecord(level2)))
            queues.push_back(std::move(*second));
    return queues;
}

// The header row lies next to the middle line, the volumes run away from it, and the average
// takes the outer row.
void DelegateQueueView::drawQueue(const Queue& queue, const Rect& half) const
{
    const bool bid = queue.side == Side::Bid;
    const double r = getRowHeight();
    const double c = StandardFonts::GetSysFontWidth(fontsize);
    // Three equal text columns remain after one and a half character widths for the mark. With a
    // width of 200 and characters of 13, 180.5 is left and each column gets 60.
    const double q = int((half.width - 1.5 * c) / 3);
    const double headerTop = bid ? half.y : half.y + half.height - r;
    const Gdip::TextStyle plain{.fontSize = fontsize, .verticallyCentred = true};
    const Gdip::TextStyle bold{.bold = true, .fontSize = fontsize, .verticallyCentred = true};
    const UIColor volumeColour = RecordFormat::namedColor("clrVol");

    Gdip::drawStringInRect2(bold, "①", Rect{half.x + 2, headerTop, bid ? c : 1.5 * c, r},
        TextAlignment::Left, RecordFormat::namedColor("CLRINFOTEXT"));
    // The price has its whole column: a cell narrowed by the mark's width would cut a price
    // such as 10.11 to 10.1.
    Gdip::drawStringInRect2(plain, queue.price, Rect{half.x + 1.5 * c, headerTop, q, r},
        TextAlignment::Left, queue.priceColour);
    Gdip::drawStringInRect2(plain, queue.levelVolume, Rect{half.x + 1.5 * c + q, headerTop, q, r},
        TextAlignment::Center, queue.levelVolumeColour);
    Gdip::drawStringInRect2(plain, queue.orders, Rect{half.x + 1.5 * c + 2 * q, headerTop, q, r},
        TextAlignment::Right, volumeColour);

    const double g = int(half.width / kVolumesPerRow);
    // The ask's first volume row is two rows up from the middle line, just above its header; the
    // negative step then carries the later rows upwards.
    const double firstRowTop = bid ? half.y + r : half.y + half.height - 2 * r;
    const double rowStep = bid ? r : -r;
    const UIColor sideColour = RecordFormat::namedColor(bid ? "clrRise" : "clrFall");
    // Volume 5 goes to column 1 of row 1: one row below the first for a bid, one row above it for
    // an ask.
    const auto cell = [&](std::size_t i) {
        return Rect{half.x + double(i % kVolumesPerRow) * g,
            firstRowTop + double(i / kVolumesPerRow) * rowStep, g, r};
    };
    for (std::size_t i = 0; i < queue.volumes.size(); ++i)
        Gdip::drawStringInRect2(plain, queue.volumes[i], cell(i), TextAlignment::Right, sideColour);
    // The dots take the cell after the last text: behind 33 volumes that is index 33, column 1 of
    // row 8.
    if (queue.cutOff)
        Gdip::drawStringInRect2(
            plain, "...", cell(queue.volumes.size()), TextAlignment::Right, sideColour);

    // Volumes and dots reach at most column 1 of the outermost row, so the right-aligned average
    // can share that row with them.
    if (queue.average) {
        const double averageTop = bid ? half.y + half.height - r - 2 : half.y + 2;
        Gdip::drawStringInRect2(plain, *queue.average, Rect{half.x, averageTop, half.width, r},
            TextAlignment::Right, volumeColour);
    }
}
