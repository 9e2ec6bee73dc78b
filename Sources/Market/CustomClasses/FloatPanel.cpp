#include "Market/CustomClasses/FloatPanel.h"

#include "Foundation/Log.h"
#include "Graphics/GraphicsContext.h"
#include "Util/ColorConstant.h"
#include "Util/Gdip.h"
#include "Util/Util.h"

namespace {

// The K-line and fund forms draw their texts at this size whatever the panel's font size.
constexpr int kChartTextSize = 14;

UIColor namedColor(std::string_view key)
{
    return ColorConstant::Instance().getColorWith(key).value_or(UIColor::white());
}

void drawText(const std::string& text, bool bold, int size, const Rect& rect,
    TextAlignment alignment, const UIColor& clr)
{
    Gdip::drawStringInRect2(
        {.bold = bold, .fontSize = size, .verticallyCentred = true}, text, rect, alignment, clr);
}

}  // namespace

FloatPanel::FloatPanel(const Rect& frame)
    : UIView(frame)
{
    setBackgroundColor(namedColor("clrABK"));
    setMultipleTouchEnabled(true);
}

void FloatPanel::addFLoatItem(std::shared_ptr<FloatItem> item)
{
    if (item != nullptr) {
        items_.push_back(std::move(item));
    }
}

void FloatPanel::modifyitem(int index, const std::string& value, const UIColor& clr)
{
    if (index < 0 || size_t(index) >= items_.size()) {
        hylog("float panel: no row %d among %zu", index, items_.size());
        return;
    }
    items_[size_t(index)]->value = value;
    items_[size_t(index)]->clr = clr;
}

int FloatPanel::getRowHeight() const
{
    if (items_.empty()) {
        return 0;
    }
    return int(rtclient_.height / double(items_.size()));
}

void FloatPanel::drawBorder(const Rect& rect) const
{
    const Rect border{rect.x, rect.y + 1, rect.width - 1, rect.height - 1};
    Gdip::drawRect(GraphicsContext::current(), border, namedColor("clrBorder"));
}

void FloatPanel::drawRows(const Rect& rect, int textSize, double step, int rowHeight) const
{
    const UIColor titleColor = namedColor("clrText");
    double top = rect.y;
    for (const auto& item : items_) {
        const Rect row{rect.x, top, rect.width, double(rowHeight)};
        drawText(item->title, true, textSize, row, TextAlignment::Left, titleColor);
        drawText(item->value, false, textSize, row, TextAlignment::Right, item->clr);
        top += step;
    }
}

void FloatPanel::drawRect(const Rect& rect)
{
    rtclient_ = rect;
    const int rowHeight = getRowHeight();
    drawBorder(rect);
    drawRows(rect, fontsize, rowHeight, rowHeight);
}

void FloatPanelEx::drawRect(const Rect& rect)
{
    setRtclient(rect);
    const int rowHeight = getRowHeight();
    drawBorder(rect);
    if (items().empty()) {
        return;
    }
    // The rows share the height less the border line, so the last one ends on the border.
    drawRows(rect, kChartTextSize, (rect.height - 1) / double(items().size()), rowHeight);
}

int FloatPanelFund::getRowHeight() const
{
    if (items().empty()) {
        return 0;
    }
    return int(rtclient().height / double(2 * items().size()));
}

void FloatPanelFund::drawRect(const Rect& rect)
{
    setRtclient(rect);
    if (items().empty()) {
        return;
    }
    const int lineHeight = getRowHeight();
    const double step = (rect.height - 1) / double(2 * items().size());
    const UIColor titleColor = namedColor("clrWhiteText");
    double top = rect.y;
    for (const auto& item : items()) {
        drawText(item->title, true, kChartTextSize, {rect.x, top, rect.width, double(lineHeight)},
            TextAlignment::Left, titleColor);
        top += step;
        drawText(item->value, false, kChartTextSize, {rect.x, top, rect.width, double(lineHeight)},
            TextAlignment::Left, item->clr);
        top += step;
    }
    drawBorder(rect);
}

DataInfoView::DataInfoView(const Rect& frame)
    : UIView(frame)
{
    setMultipleTouchEnabled(true);
}

void DataInfoView::setDataItems(const std::vector<std::shared_ptr<FloatItem>>& items)
{
    dataItems_ = items;
    setNeedsDisplay();
}

void DataInfoView::drawRect(const Rect& rect)
{
    const double cell = 5.8 * Util::GetSysFontWidth(fontsize_);
    const UIColor titleColor = namedColor("clrWhiteText");
    for (size_t i = 0; i < dataItems_.size(); ++i) {
        const double left = rect.x + double(i) * cell;
        const FloatItem& item = *dataItems_[i];
        drawText(item.title, true, fontsize_, {left, rect.y, 0.3 * cell, rect.height},
            TextAlignment::Right, titleColor);
        drawText(item.value, true, fontsize_, {left + 0.3 * cell, rect.y, 5.5 * cell, rect.height},
            TextAlignment::Left, item.clr);
    }
}

FloatPanelH::FloatPanelH(const Rect& frame)
    : FloatPanel(frame)
{
    const Rect whole{0, 0, frame.width, frame.height};
    mDataView_ = std::make_shared<DataInfoView>(whole);
    auto background = std::make_shared<UIImageView>(whole);
    background->setImage(UIImage::imageNamed("BG_Float_H25.png"));
    addSubview(background);
    addSubview(mDataView_);
}

void FloatPanelH::drawRect(const Rect&)
{
    mDataView_->setDataItems(items());
}
