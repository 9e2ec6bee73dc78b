/*
 * Paints a buy and a sell block of labelled figures and places the scroll view with the order list
 * below them. Each pass draws the shades and labels, and then the figures if the engine holds a
 * distribution. Answers and clearing mark values_ stale, so the figures are formatted again when
 * next drawn. These methods do not call the list, which has its own answer and clear methods.
 */
#include "Market/View/Level2ScatterView.h"

#include "Market/CustomClasses/ScrollView.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/DataProvider/Level2Catter.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/View/Level2ScatterReportView.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <vector>

namespace {

constexpr double kBuyBlockLeft = 10;
constexpr double kListLeft = 20;
// The order is tied to formatValues: row k stands beside values[k] here and beside
// values[kBlockRows + k] in the sell block.
constexpr std::array<const char*, Level2ScatterView::kBlockRows> kBuyLabels{
    "特大买单", "大买单", "中买单", "机构吃货"};
constexpr std::array<const char*, Level2ScatterView::kBlockRows> kSellLabels{
    "特大卖单", "大卖单", "中卖单", "机构吐货"};
// Dark red and dark green, each fading to near black.
constexpr std::array<UIColor, 2> kBuyShade{
    UIColor{0.29f, 0.075f, 0.086f, 1}, UIColor{0.027f, 0, 0, 1}};
constexpr std::array<UIColor, 2> kSellShade{
    UIColor{0.098f, 0.271f, 0.118f, 1}, UIColor{0, 0.024f, 0, 1}};

// A block's outline from its left edge: the top corners rounded by short steps, the bottom
// square.
std::vector<Point> blockOutline(double left, double width, double top, double bottom)
{
    // Each step is an inset from the side and a drop from the top, so the curve starts 6 points
    // down the side and meets the top edge 6 points in.
    static constexpr std::array<Point, 7> kCorner{Point{0, 6}, Point{1, 4.5}, Point{2, 2.5},
        Point{3, 2}, Point{4, 1}, Point{5, 0.5}, Point{6, 0}};
    std::vector<Point> points;
    for (const Point& step : kCorner)
        points.push_back({left + step.x, top + step.y});
    // The same steps run backwards and mirrored, so the outline goes on along the top and down the
    // right side without crossing itself. With left 10 and width 100 the top edge runs from x 16
    // to x 104.
    for (auto step = kCorner.rbegin(); step != kCorner.rend(); ++step)
        points.push_back({left + width - step->x, top + step->y});
    // The bottom is walked from right to left, and the last point repeats the first one to close
    // the outline.
    for (const Point& corner : {Point{left + width, bottom}, Point{left + width - 1, bottom},
             Point{left + width * 0.5, bottom}, Point{left + 1, bottom}, Point{left, bottom},
             Point{left, top + 6}})
        points.push_back(corner);
    return points;
}

// An institutional count reads "7 笔"; "--" stands alone.
std::string institutionalCount(const std::string& count)
{
    // Zero is recognised by its text, so this holds only while the count's getter writes zero as
    // Util::FromInteger does.
    return count == Util::FromInteger(0) ? count : count + " 笔";
}

}  // namespace

// The list is made 10 points narrower than its scroll view: a panel 320 wide gives a scroll view
// of 290 and a list of 280.
Level2ScatterView::Level2ScatterView(const Rect& frame, ViewBaseController* controller)
    : RecordPanel(frame, controller)
    , scrollview(std::make_shared<ScrollView>(
          Rect{kListLeft, kListTop, frame.width - 30, frame.height - kListTop}))
    , l2scatterview(std::make_shared<Level2ScatterReportView>(
          Rect{0, 0, frame.width - 40, frame.height}, controller))
{
    fontsize = kFontSize;
    scrollview->setBounces(false);
    scrollview->addView(l2scatterview);
    addSubview(scrollview);
}

void Level2ScatterView::layoutSubviews()
{
    const Rect rt = bounds();
    // These margins repeat the constructor's, so a change to one must be made in the other.
    scrollview->setFrame(
        Rect{rt.x + kListLeft, rt.y + kListTop, rt.width - 30, rt.height - kListTop});
}

void Level2ScatterView::responseLevel2Scatter(const void*)
{
    values_.markStale();
    setNeedsDisplay();
}

void Level2ScatterView::clearViewData()
{
    // The distribution goes before the redraw is asked for, so the next drawPanel finds none and
    // leaves the figures out.
    DataEngine::Instance().forgetLevel2Scatter();
    values_.markStale();
    setNeedsDisplay();
}

void Level2ScatterView::drawPanel(GraphicsContext* context, const Rect& rt)
{
    drawAsix(context, rt);
    // This check also protects formatValues, which dereferences the distribution unchecked. The
    // shades and labels stay without it.
    if (DataEngine::Instance().level2().level2catter)
        drawData(rt);
}

// Horizontal places are taken from the panel's left edge, vertical ones from the top of the
// rectangle.
void Level2ScatterView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    const double w = rt.width;
    // At a width of 320 this is 145: the buy outline runs from 10 to 155 and the sell outline from
    // 165 to 310, with 10 points between them and at each side.
    const double b = int(w * 0.5 - 15);
    const double shadeHeight = kBlockRows * kRowHeight;
    const double top = rt.y + 3;
    const double bottom = rt.y + shadeHeight + 3;
    const std::vector<Point> buy = blockOutline(kBuyBlockLeft, b, top, bottom);
    Gdip::fillGradientPolygon(context, Rect{kBuyBlockLeft, rt.y, b, shadeHeight}, buy.data(),
        int(buy.size()), kBuyShade.data(), int(kBuyShade.size()));
    const std::vector<Point> sell = blockOutline(w * 0.5 + 5, b, top, bottom);
    Gdip::fillGradientPolygon(context, Rect{w * 0.5 + 10, rt.y, b, shadeHeight}, sell.data(),
        int(sell.size()), kSellShade.data(), int(kSellShade.size()));

    const Gdip::TextStyle style{.bold = true, .fontSize = fontsize, .verticallyCentred = true};
    const UIColor rise = RecordFormat::namedColor("clrRise");
    const UIColor fall = RecordFormat::namedColor("clrFall");
    for (std::size_t k = 0; k < kBuyLabels.size(); ++k) {
        // Rows begin 5, 30, 55 and 80 points below the top. drawData uses the same formula, which
        // keeps each figure level with its label.
        const double rowTop = rt.y + 5 + double(kRowHeight) * double(k);
        Gdip::drawStringInRect2(
            style, kBuyLabels[k], Rect{18, rowTop, b * 0.5, kRowHeight}, TextAlignment::Left, rise);
        Gdip::drawStringInRect2(style, kSellLabels[k],
            Rect{w * 0.5 + 18, rowTop, b * 0.5, kRowHeight}, TextAlignment::Left, fall);
    }
}

void Level2ScatterView::drawData(const Rect& rt)
{
    const Values& values = values_.get(formatValues);
    const double w = rt.width;
    // At a width of 320 this is 140, so the buy figures start at 85, are 70 wide and end at 155,
    // the right edge of their block.
    const double c = int(w * 0.5 - 20);
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    const UIColor rise = RecordFormat::namedColor("clrRise");
    const UIColor fall = RecordFormat::namedColor("clrFall");
    for (std::size_t k = 0; k < kBlockRows; ++k) {
        const double rowTop = rt.y + 5 + double(kRowHeight) * double(k);
        Gdip::drawStringInRect2(style, values[k], Rect{15 + c * 0.5, rowTop, c * 0.5, kRowHeight},
            TextAlignment::Left, rise);
        Gdip::drawStringInRect2(style, values[kBlockRows + k],
            Rect{w * 0.5 + 15 + c * 0.5, rowTop, c * 0.5, kRowHeight}, TextAlignment::Left, fall);
    }
}

Level2ScatterView::Values Level2ScatterView::formatValues()
{
    Level2Catter& scatter = *DataEngine::Instance().level2().level2catter;
    // Four buy texts come first, then four sell texts, in the order of the labels. The fourth of
    // each group is a count, so it goes through institutionalCount for its unit.
    return {scatter.getBigBigPerString(), scatter.getBigPerString(), scatter.getMidPerString(),
        institutionalCount(scatter.getGGBuyUnitString()), scatter.getBigBigPerSellString(),
        scatter.getBigPerSellString(), scatter.getMidPerSellString(),
        institutionalCount(scatter.getGGSellUnitString())};
}
