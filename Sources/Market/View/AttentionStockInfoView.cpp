/*
 * Lays out a title band over two columns, row titles at the left and values at the right. The
 * rank, code and name are copied from the engine when an answer comes, while the attention value
 * and price are read from the last record of the stock's list at each drawing. Drawing also moves
 * the copied name and code into the two labels, so changing them takes effect with the next draw.
 * Clearing empties both the engine's list and the copies.
 */
#include "Market/View/AttentionStockInfoView.h"

#include "Market/DataProvider/AttentionTrendListItem.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"

#include <string>

namespace {

constexpr int kFontSize = 14;
constexpr int kNameFontSize = 18;
constexpr int kCodeFontSize = 16;
constexpr int kRows = 3;
constexpr double kRowInset = 4;
constexpr UIColor kFrame{0.357f, 0.357f, 0.357f, 1};
// Codes carry two market letters before the exchange's code.
constexpr std::size_t kMarketPrefix = 2;

// The clear background lets the title band's image show behind the text.
std::shared_ptr<UILabel> titleLabel(const Rect& frame, int fontSize, const UIColor& colour)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(UIFont::boldSystem(fontSize));
    label->setTextColor(colour);
    label->setBackgroundColor(UIColor::clear());
    return label;
}

// Row `row` of three in the rectangle.
Rect rowOf(const Rect& rt, int row, double inset)
{
    // The width shrinks by 4 whatever the inset. Titles pass an inset of 4 and so start 4 points
    // in; values pass 0 and so end 4 points before the right edge, where they are aligned.
    const double height = rt.height / kRows;
    return {rt.x + inset, rt.y + row * height, rt.width - kRowInset, height};
}

}  // namespace

AttentionStockInfoView::AttentionStockInfoView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    fontsize = kFontSize;
    setBackgroundColor(UIColor::clear());
    const double w = frame.width;
    const double h = frame.height;
    // The title takes 35 % of the height and the columns share the rest. A frame of 204 by 100
    // gives a title 200 by 35, and columns 100 by 63 starting at x = 2 and x = 102, both at y =
    // 37.
    rtTitle_ = {2, 2, w - 4, 0.35 * h};
    rtDetailStatic_ = {2, rtTitle_.height + 2, (w - 4) / 2, h - 2 - rtTitle_.height};
    rtDetailDynamic_ = {
        rtDetailStatic_.width + 2, rtTitle_.height + 2, (w - 4) / 2, h - 2 - rtTitle_.height};

    auto band = std::make_shared<UIImageView>(rtTitle_);
    band->setImage(UIImage::imageNamed("BG_32H.png")->stretchableImage(0, 0));
    addSubview(band);
    // The name's box covers the upper 55 % of the band and the code's starts at 45 %, so they
    // overlap by a tenth of its height. Both labels are added after the band to lie above it.
    labelName =
        titleLabel({2, 2, rtTitle_.width, 0.55 * rtTitle_.height}, kNameFontSize, UIColor::white());
    addSubview(labelName);
    labelCode = titleLabel({2, 0.45 * rtTitle_.height + 2, rtTitle_.width, 0.5 * rtTitle_.height},
        kCodeFontSize,
        ColorConstant::Instance().getColorWith("clrText").value_or(UIColor::white()));
    addSubview(labelCode);
}

AttentionStockInfoView::~AttentionStockInfoView() = default;

void AttentionStockInfoView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    drawAsix(context, bounds());
    drawDetailStaticInfo(rtDetailStatic_);
    drawTitleInfo();
    // The values are taken from the list's last record, and asking an empty vector for its last
    // element is undefined, so this check must stay before the call.
    if (!DataEngine::Instance().attention().stockAttentionTrendList.empty())
        drawDetailDynamicInfo(rtDetailDynamic_);
}

void AttentionStockInfoView::drawAsix(GraphicsContext* context, const Rect& rt) const
{
    Gdip::drawRect2(context, {rt.x + 1, rt.y + 1, rt.width - 2, rt.height - 1}, kFrame, 1);
}

void AttentionStockInfoView::drawTitleInfo()
{
    // Name and code are shown as a pair: if either is missing, both labels are blanked.
    if (m_code.empty() || m_name.empty()) {
        labelName->setText("");
        labelCode->setText("");
        return;
    }
    labelName->setText(m_name);
    // "SH123456" is shown as "123456". A code of two characters or fewer is shown whole, so the
    // label is not left empty.
    labelCode->setText(m_code.size() > kMarketPrefix ? m_code.substr(kMarketPrefix) : m_code);
}

void AttentionStockInfoView::drawDetailStaticInfo(const Rect& rt) const
{
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    const char* titles[kRows] = {"排名", "关注度", "价格(元)"};
    for (int row = 0; row < kRows; ++row)
        Gdip::drawStringInRect2(
            style, titles[row], rowOf(rt, row, kRowInset), TextAlignment::Left, UIColor::white());
}

void AttentionStockInfoView::drawDetailDynamicInfo(const Rect& rt) const
{
    AttentionTrendListItem& latest =
        *DataEngine::Instance().attention().stockAttentionTrendList.back();
    const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
    Gdip::drawStringInRect2(
        style, sortIdStr_, rowOf(rt, 0, 0), TextAlignment::Right, UIColor::white());
    Gdip::drawStringInRect2(style, latest.getAttentionString(), rowOf(rt, 1, 0),
        TextAlignment::Right, UIColor::white());
    Gdip::drawStringInRect2(style, latest.getPriceString(), rowOf(rt, 2, 0), TextAlignment::Right,
        latest.getPriceColor());
}

void AttentionStockInfoView::responseAttentionTrendStock(const void*)
{
    const DataEngine& e = DataEngine::Instance();
    sortIdStr_ = std::to_string(e.attention().attenSortId);
    // Replaced just when the engine has both, so an answer that finds one of them missing leaves
    // the earlier pair on the panel.
    if (!e.security().stk_code.empty() && !e.security().stk_name.empty()) {
        m_code = e.security().stk_code;
        m_name = e.security().stk_name;
    }
    setNeedsDisplay();
}

void AttentionStockInfoView::responseNoData()
{
    DataEngine& engine = DataEngine::Instance();
    // Copied without that check: an empty code or name here blanks the title at the next draw.
    m_code = engine.security().stk_code;
    m_name = engine.security().stk_name;
    setNeedsDisplay();
}

void AttentionStockInfoView::clearViewData()
{
    // Without its list the engine gives the next draw no values to show, so the right column goes
    // empty while the row titles stay.
    DataEngine::Instance().forgetStockAttention();
    labelName->setText("");
    labelCode->setText("");
    sortIdStr_.clear();
    // The copies must go along with the label texts, or the next draw would write the old name and
    // code back.
    m_code.clear();
    m_name.clear();
    setNeedsDisplay();
}
