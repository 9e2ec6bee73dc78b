/*
 * Turns the engine's stock and sector attention lists into pairs of daily rises and draws them as
 * two curves on one fixed axis. An answer or a change of window rebuilds the pairs from the lists,
 * matching the two by date, and asks for a redraw. Drawing takes the curves from the kept pairs,
 * but the sector's name and the dates below straight from the engine, so clearing the pairs alone
 * does not remove those. The choice of leading list is shared by the pairs and the date row. Both
 * lists must run from the oldest date to the newest for the matching to work.
 */
#include "Market/View/AttenPlateMinView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/TextCoding.h"
#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/View/ChartStrokes.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "Util/Util.h"

#include <algorithm>

using namespace chart_strokes;
using attention_charts::Days;
using attention_charts::Trend;
using attention_charts::windowOf;

namespace {

constexpr int kFontSize = 13;
constexpr int kNameFontSize = 14;
constexpr double kDateStripHeight = 25;
// The axis runs from a rise of +10 % at the top to -10 % at the bottom.
constexpr float kAxisRise = 0.1f;

constexpr Color kStockYellow{0.973f, 0.741f, 0.118f, 1};
constexpr Color kSectorBlue{0.176f, 0.635f, 0.98f, 1};
constexpr Color kSectorCurve{0.682f, 0.741f, 0.796f, 1};
constexpr Color kShade{0, 0, 0, 0.6f};

const AttentionState& lists()
{
    return DataEngine::Instance().attention();
}

// A null record counts as date 0, earlier than any real date, and as price 0 below, which gives a
// rise of 0.
int32_t dateOf(const std::shared_ptr<AttentionTrendListItem>& record)
{
    return record != nullptr ? record->date : 0;
}

int32_t priceOf(const std::shared_ptr<AttentionTrendListItem>& record)
{
    return record != nullptr ? record->price : 0;
}

// The list of the two whose dates lead: the longer one; on equal counts the stock, unless its
// base day is the earlier.
attention_charts::Side leadingSide(const Trend& stock, const Trend& sector, int32_t dspType)
{
    // The whole lists are compared, not their windows: with 10 stock records and 8 sector records
    // the stock leads, although the short window shows 6 of each.
    if (stock.size() != sector.size()) {
        return stock.size() > sector.size() ? attention_charts::Side::Stock
                                            : attention_charts::Side::Sector;
    }
    // Taking the front needs records in both windows. The counts are equal here, so it is enough
    // that callers turn away two empty lists first.
    const bool stockBaseEarlier =
        dateOf(windowOf(stock, dspType).front()) < dateOf(windowOf(sector, dspType).front());
    return stockBaseEarlier ? attention_charts::Side::Sector : attention_charts::Side::Stock;
}

}  // namespace

AttenPlateMinView::AttenPlateMinView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    fontsize = kFontSize;
    const double width = frame.width;
    const double height = frame.height;
    const double strip = 1.3 * StandardFonts::GetSysFontWidth();
    // The areas are laid out once from the frame. For a frame of 320 by 200 and a strip 20 wide,
    // the dates start at y = 175 and the chart area is 297 by 173 from (21, 1).
    rtBottomInfo_ = {1, height - kDateStripHeight, width, kDateStripHeight};
    const Rect nameFrame{1, 2, float(strip), height - kDateStripHeight - 4};
    imgViewBG = std::make_shared<UIImageView>(nameFrame);
    imgViewBG->setImage(UIImage::imageNamed("BG_32H.png")->stretchableImage(0, 0));
    leftLabel = std::make_shared<UILabel>(nameFrame);
    leftLabel->setBackgroundColor(UIColor::clear());
    leftLabel->setFont(UIFont::boldSystem(kNameFontSize));
    leftLabel->setLineBreakMode(LineBreakMode::CharacterWrap);
    leftLabel->setTextAlignment(TextAlignment::Center);
    leftLabel->setTextColor(UIColor::white());
    rtLeftInfo_ = {0, 0, float(strip), height - kDateStripHeight};
    // Must be set before the legend's area, which takes its top from it.
    rtMin_ = {
        rtLeftInfo_.width + 1, 1, width - rtLeftInfo_.width - 3, height - kDateStripHeight - 2};
    // The legend starts below the chart frame's top line (drawn after it, centred one point
    // below the chart area's top), which would otherwise cover the top of its texts.
    rtTopInfo_ = {rtLeftInfo_.width + 1, rtMin_.y + 2, width - rtLeftInfo_.width - 2,
        double(StandardFonts::GetSysFontHeight())};
    setBackgroundColor(UIColor::clear());
    // The image goes in first so that the name label lies above it.
    addSubview(imgViewBG);
    addSubview(leftLabel);
}

AttenPlateMinView::~AttenPlateMinView() = default;

float AttenPlateMinView::riseOf(int32_t price, int32_t previous)
{
    if (price < 1 || previous < 1) {
        return 0;
    }
    // A price going from 1000 to 1050 gives 50 / 1000 = 0.05; a fall gives a negative fraction.
    return float(int64_t(price) - previous) / float(previous);
}

void AttenPlateMinView::setZFValue(const Trend& stock, const Trend& sector)
{
    // The old pairs go before the check for empty lists, so two empty lists leave an empty chart
    // and not the last one.
    zfArray_.clear();
    if (stock.empty() && sector.empty()) {
        return;
    }
    reference_ = leadingSide(stock, sector, dspType_);
    const bool byStock = reference_ == Side::Stock;
    const Days led = windowOf(byStock ? stock : sector, dspType_);
    const Days other = windowOf(byStock ? sector : stock, dspType_);
    // Index 0 is the base day, which has no entry before it in the window, so both walks start at
    // 1. The index into the other list only moves forward, so the two lists are matched in a
    // single pass.
    size_t next = 1;
    for (size_t i = 1; i < led.size(); ++i) {
        AttenZFItem item;
        item.date = dateOf(led[i]);
        // References pick the fields once, so the same loop serves whichever list leads.
        float& ownRise = byStock ? item.stockZF : item.plateZF;
        float& otherRise = byStock ? item.plateZF : item.stockZF;
        ownRise = riseOf(priceOf(led[i]), priceOf(led[i - 1]));
        // The other list's entry of the same date, skipping the dates this list lacks.
        for (; next < other.size(); ++next) {
            const int32_t date = dateOf(other[next]);
            // This entry is kept for a later item. If the leading list has days 1, 2, 4 and the
            // other 1, 2, 3, 4, day 2 matches at once; for day 4 the other's day 3 is skipped and
            // its day 4 matches.
            if (date > item.date) {
                break;
            }
            if (date == item.date) {
                // Taken against the other list's own entry before, even when the leading list
                // lacks that date: in the example, day 4 against day 3.
                otherRise = riseOf(priceOf(other[next]), priceOf(other[next - 1]));
                item.isNOZF = true;
                ++next;
                break;
            }
        }
        zfArray_.push_back(item);
    }
}

void AttenPlateMinView::rebuild()
{
    setZFValue(lists().stockAttentionTrendList, lists().plantAttentionTrendList);
    setNeedsDisplay();
}

void AttenPlateMinView::setDspType(int32_t type)
{
    // Stored before the rebuild, which reads it to cut the windows. The lists are still in the
    // engine, so no new answer is needed.
    dspType_ = type;
    rebuild();
}

void AttenPlateMinView::responseAttentionTrendStock(const void*)
{
    rebuild();
}

void AttenPlateMinView::responseNoData()
{
    zfArray_.clear();
    setNeedsDisplay();
}

void AttenPlateMinView::clearViewData()
{
    // The label has to be blanked here, because drawing leaves it alone while the engine's name is
    // empty and the old sector's name would stay.
    leftLabel->setText("");
    DataEngine& engine = DataEngine::Instance();
    engine.forgetSectorAttention();
    zfArray_.clear();
    setNeedsDisplay();
}

void AttenPlateMinView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    // The grid and axis values come after the curves so that the sector's filled area does not
    // cover them.
    drawLeftText(context, rtLeftInfo_);
    drawTopText(rtTopInfo_);
    drawZFLine(context, rtMin_);
    drawBottomText(rtBottomInfo_);
    drawAsix(context, rtMin_);
    drawYAsixValue(rtMin_);
}

void AttenPlateMinView::drawZFLine(GraphicsContext* context, const Rect& rt) const
{
    if (zfArray_.empty()) {
        return;
    }
    // The items are drawn with the list they were built from, so the full series is always the
    // one that has a rise on every item.
    const bool byStock = reference_ == Side::Stock;
    const float top = float(rt.y + 2);
    const float bottom = float(rt.y + rt.height - 3);
    // Every item inside the chart: the first 2 pixels and the last 1 pixel in from its edges.
    const double step = zfArray_.size() > 1 ? (rt.width - 3) / double(zfArray_.size() - 1) : 0;
    // Scratch space kept between frames to reuse its memory. It is mutable because drawing is
    // const, and it holds nothing of use between calls.
    stockPoints_.clear();
    sectorPoints_.clear();
    for (size_t k = 0; k < zfArray_.size(); ++k) {
        const AttenZFItem& item = zfArray_[k];
        // Five items in a chart 297 wide stand 294 / 4 = 73.5 apart, from 2 to 296 points in. A
        // single item has step 0 and stands at the left.
        const double x = rt.x + 2 + double(k) * step;
        auto y = [&](float rise) {
            return double(int(Util::mappingAsixYValue(kAxisRise, -kAxisRise, rise, top, bottom)));
        };
        // The leading series has a point for each item, the other just for matched dates. An
        // unmatched item is left out, since its rise of 0 would look like a real unchanged day;
        // the curve then runs on to the next point.
        if (byStock || item.isNOZF) {
            stockPoints_.push_back({x, y(item.stockZF)});
        }
        if (!byStock || item.isNOZF) {
            sectorPoints_.push_back({x, y(item.plateZF)});
        }
    }
    // The sector is drawn first so that its area does not hide the stock's curve.
    if (!sectorPoints_.empty()) {
        const Color area[] = {kSectorBlue, kShade};
        Gdip::fillGradientPolygon(context, {rt.x, rt.y, rt.width, rt.height - 1},
            sectorPoints_.data(), int(sectorPoints_.size()), area, 2);
        Gdip::drawCurveLine(
            context, sectorPoints_.data(), int(sectorPoints_.size()), kSectorCurve, 1, true);
    }
    if (!stockPoints_.empty()) {
        Gdip::drawCurveLine(
            context, stockPoints_.data(), int(stockPoints_.size()), kStockYellow, 1, true);
    }
}

void AttenPlateMinView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    const Rect grid{rt.x + 1, rt.y + 1, rt.width - 1, rt.height - 1};
    Gdip::drawRect2(context, grid, attention_charts::kGrid, 1);
    // Quarters of the height are steps of 5 % on this axis, so these lines belong to the values 5,
    // 0 and -5. The upright lines divide the width evenly and do not mark particular dates.
    for (int k = 1; k <= 3; ++k) {
        const double x = grid.x + k * grid.width / 4;
        const double y = grid.y + k * grid.height / 4;
        drawDashSegment(context, {x, grid.y}, {x, grid.y + grid.height}, attention_charts::kGrid);
        drawDashSegment(context, {grid.x, y}, {grid.x + grid.width, y}, attention_charts::kGrid);
    }
}

void AttenPlateMinView::drawYAsixValue(const Rect& rt) const
{
    const double quarter = rt.height / 4;
    const double fh = StandardFonts::GetSysFontHeight();
    const double width = 3.0 * StandardFonts::GetSysFontWidth();
    struct Label {
        const char* text;
        double top;
    };
    // The middle three are centred on their lines by half the text height, while the outer two are
    // kept inside the chart. With a height of 172 and text 16 high, "5%" starts at 43 - 8 = 35 and
    // "-10%" at 172 - 16 = 156.
    const Label labels[] = {
        {"10%", rt.y},
        {"5%", rt.y + quarter - fh / 2},
        {"0%", rt.y + 2 * quarter - fh / 2},
        {"-5%", rt.y + 3 * quarter - fh / 2},
        {"-10%", rt.y + 4 * quarter - fh},
    };
    for (const Label& label : labels) {
        const bool last = &label == &labels[4];
        const Gdip::TextStyle style{.fontSize = kFontSize, .verticallyCentred = last};
        Gdip::drawStringInRect2(style, label.text, {rt.x + 2, label.top, width, fh},
            TextAlignment::Left, UIColor::white());
    }
}

void AttenPlateMinView::drawTopText(const Rect& rt) const
{
    const double fw = StandardFonts::GetSysFontWidth(fontsize);
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    // The first three stand by the strip's width from the view's left edge, just before the
    // right-aligned title.
    Gdip::drawStringInRect2(style, "个股", {rt.width - 6.8 * fw, rt.y, 2 * fw, rt.height},
        TextAlignment::Left, kStockYellow);
    Gdip::drawStringInRect2(style, "/", {rt.width - 4.7 * fw, rt.y, fw, rt.height},
        TextAlignment::Left, UIColor::white());
    Gdip::drawStringInRect2(style, "板块", {rt.width - 4.4 * fw, rt.y, 2 * fw, rt.height},
        TextAlignment::Left, kSectorBlue);
    Gdip::drawStringInRect2(style, "涨幅对比", rt, TextAlignment::Right, UIColor::white());
}

void AttenPlateMinView::drawLeftText(GraphicsContext* context, const Rect& rt) const
{
    Gdip::drawRect(context, {rt.x, rt.y + 2, rt.width + 2, rt.height - 3}, attention_charts::kGrid);
    const std::string& name = lists().attentionPlantName;
    // Written just when the name differs, so repeated drawings do not touch the label. The line
    // count is in UTF-16 units, because the string's own size counts bytes.
    if (!name.empty() && leftLabel->text() != name) {
        // One character a line down the strip.
        leftLabel->setNumberOfLines(int(TextCoding::utf16Length(name)));
        leftLabel->setText(name);
    }
}

void AttenPlateMinView::drawBottomText(const Rect& rt) const
{
    const Trend& stock = lists().stockAttentionTrendList;
    const Trend& sector = lists().plantAttentionTrendList;
    // The base day is not counted, so a list of one record has no day to show.
    const size_t stockDays = stock.empty() ? 0 : stock.size() - 1;
    const size_t sectorDays = sector.empty() ? 0 : sector.size() - 1;
    if (stockDays < 1 && sectorDays < 1) {
        return;
    }
    std::shared_ptr<AttentionTrendListItem> first;
    std::shared_ptr<AttentionTrendListItem> last;
    if (stockDays != sectorDays) {
        // The longer list's first shown date (the day after its base day) and its last.
        const Days days = windowOf(stockDays > sectorDays ? stock : sector, dspType_);
        // With 10 records against 8 and the short window, the longer list's records 4 to 9 are
        // taken, and the dates shown are those of records 5 and 9.
        first = days.size() > 1 ? days[1] : nullptr;
        last = days.back();
    } else {
        // Both lists have the same count, at least 2 after the check above, so choosing the
        // leading side cannot meet an empty window.
        const Days days = windowOf(
            leadingSide(stock, sector, dspType_) == Side::Stock ? stock : sector, dspType_);
        if (days.size() < 2) {
            return;
        }
        first = days.front();
        last = days.back();
    }
    const Rect box{rt.x + 2, rt.y, rt.width - 4, rt.height};
    const Gdip::TextStyle style{.fontSize = fontsize};
    if (first != nullptr) {
        Gdip::drawStringInRect2(
            style, first->getDateString(), box, TextAlignment::Left, UIColor::white());
    }
    if (last != nullptr) {
        Gdip::drawStringInRect2(
            style, last->getDateString(), box, TextAlignment::Right, UIColor::white());
    }
}
