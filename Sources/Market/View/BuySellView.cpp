/*
 * Draws an order book outwards from a middle line, asks going up and bids going down. Answers mark
 * the formatted levels stale through bookChanged; the next draw fetches them with readLevels and
 * keeps them for the draws after it. drawAsix has to run before drawData, because it stores the
 * rectangle that the row heights are computed from. L2BuySellView reuses this path and supplies
 * its own level names, cell geometry and levels through the virtual methods.
 */
#include "Market/View/BuySellView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/BuySellData.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/ShownRecord.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Quote/OrderBookState.h"
#include "Market/DataProvider/L2EXbuySellInfo.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/CustomClasses/Gdip.h"
#include "Foundation/Log.h"
#include "Util/Util.h"

#include <array>

namespace {

constexpr int kBookFontSize = 14;
constexpr int kTenLevelFontSize = 12;
constexpr double kNameWidth = 30;
constexpr int kLevelsPerSide = 10;

void drawName(const std::string& name, const Rect& cell, int fontSize)
{
    Gdip::drawStringInRect2({.fontSize = fontSize, .verticallyCentred = true}, name, cell,
        TextAlignment::Left, RecordFormat::namedColor("CLRINFOTEXT"));
}

}  // namespace

BuySellView::BuySellView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    fontsize = kBookFontSize;
}

std::string BuySellView::levelName(const char* side, int level)
{
    static constexpr std::array<const char*, kLevelsPerSide> kNumbers{
        "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    // The level must be 1 to 10: less one, it indexes the table without a check.
    return std::string(side) + kNumbers[std::size_t(level - 1)];
}

int BuySellView::getRowHeight() const
{
    // A tenth of the height gives each half five rows: a height of 205 yields rows of 20, so five
    // asks take 100 of the 102.5 above the middle.
    return int(float(rtclient_.height / nDspCount));
}

int BuySellView::getoneColWidth() const
{
    return StandardFonts::GetSysFontWidth(fontsize);
}

void BuySellView::bookChanged()
{
    levelsStale_ = true;
    setNeedsDisplay();
}

void BuySellView::responseMinute(int32_t)
{
    const DataEngine& engine = DataEngine::Instance();
    // Without both records the answer changes nothing, and the levels formatted earlier stay on
    // show.
    if (engine.security().securitystaticlist && engine.orderBook().buyselldata) {
        hylog("1drawbuysell");
        bookChanged();
    }
}

void BuySellView::clearViewData()
{
    hylog("1clear drawbuysell");
    DataEngine::Instance().forgetShown({DataEngine::ShownRecord::OrderBook});
    // With the book gone readLevels returns no levels, so the next draw shows just the frame and
    // names.
    bookChanged();
}

void BuySellView::drawRect(const Rect&)
{
    hylog("2updraw");
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const Rect rt = bounds();
    drawAsix(context, rt);
    drawData(rt);
}

void BuySellView::drawAsix(GraphicsContext* context, const Rect& rt)
{
    rtclient_ = rt;
    const UIColor border = RecordFormat::namedColor("clrBorder");
    Gdip::drawRect2(context, Rect{rt.x, rt.y + 1, rt.width - 1, rt.height - 1}, border, 1);
    const Point middle[2] = {{rt.x, rt.height / 2}, {rt.x + rt.width, rt.height / 2}};
    Gdip::drawLine(context, middle, 2, border, 1.0f);
    drawLevelNames(rt);
}

void BuySellView::drawLevelNames(const Rect& rt) const
{
    const double r = getRowHeight();
    const double middle = float(rt.y + rt.height * 0.5);
    for (int level = 1; level <= kLevelsPerSide; ++level) {
        // An ask's top lies its full level count of rows above the middle, a bid's one row fewer
        // below it, so both first levels touch the line. With a height of 200 and rows of 20, 卖五
        // starts at 0 and 买五 at 180, while 卖六 starts at -20, outside the view.
        drawName(levelName("卖", level), Rect{rt.x, middle - level * r, kNameWidth, r}, fontsize);
        drawName(
            levelName("买", level), Rect{rt.x, middle + (level - 1) * r, kNameWidth, r}, fontsize);
    }
}

BuySellView::RowLayout BuySellView::valueRows(const Rect& rt) const
{
    const double c = getoneColWidth();
    const double r = getRowHeight();
    // The cell starts a little over two character widths in, leaving room for the level name, and
    // its bottom edge rests on the middle line.
    return {
        Rect{float(rt.x + 2.2 * c), float(rt.y + rt.height * 0.5) - r, rt.width - 2 * c - 3, r}, r};
}

// The body is in this source file, so a new slot type can be used only from here, as both
// readLevels versions do. Each level holds its own strings and colours, so the cached rows do not
// depend on the book staying in the engine.
template <typename Slot>
std::vector<BuySellView::Level> BuySellView::levelsOf(std::vector<Slot>& slots)
{
    std::vector<Level> levels;
    levels.reserve(slots.size());
    for (Slot& slot : slots) {
        levels.push_back(
            {slot.getPriceString(), slot.getVolString(), slot.getPriceColor(), slot.getVolColor()});
    }
    return levels;
}

std::vector<BuySellView::Level> BuySellView::readLevels() const
{
    const auto& book = DataEngine::Instance().orderBook().buyselldata;
    return book ? levelsOf(book->buysellitem) : std::vector<Level>{};
}

void BuySellView::drawData(const Rect& rt)
{
    if (levelsStale_) {
        levels_ = readLevels();
        levelsStale_ = false;
    }
    // The first half runs from the farthest ask to the nearest, the second from the nearest bid to
    // the farthest. With ten levels half is 5: the first pass draws index 4 above the line and 5
    // below it, the last pass 0 and 9.
    const std::size_t half = levels_.size() / 2;
    const RowLayout rows = valueRows(rt);
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    const auto drawLevel = [&](const Level& level, const Rect& cell) {
        Gdip::drawStringInRect2(style, level.price, cell, TextAlignment::Left, level.priceColour);
        Gdip::drawStringInRect2(
            style, level.volume, cell, TextAlignment::Right, level.volumeColour);
    };
    Rect ask = rows.firstAsk;
    Rect bid = rows.firstAsk;
    // One step below the best ask puts the top of the best bid on the middle line.
    bid.y += rows.step;
    for (std::size_t i = 0; i < half; ++i) {
        drawLevel(levels_[half - 1 - i], ask);
        drawLevel(levels_[half + i], bid);
        ask.y -= rows.step;
        bid.y += rows.step;
    }
}

L2BuySellView::L2BuySellView(const Rect& frame, ViewBaseController* controller)
    : BuySellView(frame, controller)
{
    // Runs after the base constructor and so replaces the size set there; getoneColWidth reads it
    // too, so the value cells move with it.
    fontsize = kTenLevelFontSize;
}

double L2BuySellView::getRowHeight2() const
{
    // Kept fractional, unlike getRowHeight, so that twenty rows fill the height: 410 gives 20.5.
    return rtclient().height / kRows;
}

void L2BuySellView::responseLevel2BuySellInfo(const void*)
{
    const DataEngine& engine = DataEngine::Instance();
    if (engine.security().securitystaticlist && engine.security().stk_dynamic &&
        engine.orderBook().buyselldata && engine.level2().l2exbuysellinfo) {
        bookChanged();
    }
}

void L2BuySellView::clearViewData()
{
    DataEngine& engine = DataEngine::Instance();
    engine.forgetShown({DataEngine::ShownRecord::OrderBook});
    engine.forgetTenLevelBook();
    bookChanged();
}

void L2BuySellView::drawLevelNames(const Rect& rt) const
{
    const double r2 = getRowHeight2();
    // Counts inwards from both edges: i = 0 places level ten at the top and bottom, i = 9 places
    // level one at the middle. With a height of 400, 卖一 starts at 180 and 买一 at 200.
    for (int i = 0; i < kLevelsPerSide; ++i) {
        const int level = kLevelsPerSide - i;
        drawName(levelName("卖", level), Rect{rt.x, rt.y + i * r2, kNameWidth, r2}, fontsize);
        drawName(levelName("买", level),
            Rect{rt.x, rt.y + rt.height - (i + 1) * r2, kNameWidth, r2}, fontsize);
    }
}

BuySellView::RowLayout L2BuySellView::valueRows(const Rect& rt) const
{
    const double c = getoneColWidth();
    const double r2 = getRowHeight2();
    return {
        Rect{rt.x + 2 * c + 5, float(rt.y + rt.height * 0.5) - r2, rt.width - 2 * c - 5, r2}, r2};
}

std::vector<BuySellView::Level> L2BuySellView::readLevels() const
{
    const DataEngine& engine = DataEngine::Instance();
    // The full check is repeated here because the inherited responseMinute also marks the levels
    // stale, and it asks for fewer records.
    if (!engine.security().securitystaticlist || !engine.security().stk_dynamic ||
        !engine.orderBook().buyselldata || !engine.level2().l2exbuysellinfo) {
        return {};
    }
    return levelsOf(engine.level2().l2exbuysellinfo->L2Exbuyselllist);
}
