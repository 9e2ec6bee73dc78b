/*
 * Draws a label's text, measures it and chooses its font. The setters only store a value and mark
 * the view for redrawing, so measuring waits until the label is drawn or asked for its size.
 * drawRect and textRectForBounds both take their font from fontForDrawing, which keeps the box and
 * the text in step when the font shrinks. sizeThatFits works from the full-size font instead.
 */
#include "UIKit/UILabel.h"

#include "Graphics/GraphicsContext.h"
#include "Graphics/TextLayout.h"
#include "Graphics/TextLayoutCache.h"

#include <algorithm>

UILabel::UILabel(const Rect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::white());
    setUserInteractionEnabled(false);
}

void UILabel::setText(const std::string& text)
{
    text_ = text;
    setNeedsDisplay();
}

void UILabel::setFont(const UIFont& font)
{
    font_ = font;
    setNeedsDisplay();
}

void UILabel::setTextColor(const UIColor& color)
{
    textColor_ = color;
    setNeedsDisplay();
}

void UILabel::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(int lines)
{
    // Negative counts become 0, which lifts the line limit.
    numberOfLines_ = std::max(lines, 0);
    setNeedsDisplay();
}

void UILabel::setLineBreakMode(LineBreakMode mode)
{
    lineBreakMode_ = mode;
    setNeedsDisplay();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    adjustsFontSize_ = adjusts;
    setNeedsDisplay();
}

void UILabel::setMinimumFontSize(double size)
{
    minimumFontSize_ = size;
    setNeedsDisplay();
}

UIFont UILabel::fontForDrawing() const
{
    if (!adjustsFontSize_ || numberOfLines_ != 1 || text_.empty()) {
        return font_;
    }
    // A minimum of 0 counts as unset and lets nothing shrink. The std::min below keeps the lower
    // limit from passing the font's own size: 20 for a 17-point font becomes 17.
    const double minimum = minimumFontSize_ > 0 ? minimumFontSize_ : font_.size();
    return font_.withSize(
        TextLayout::fittingFontSize(text_, font_, bounds().width, std::min(minimum, font_.size())));
}

// The lines' box: at most numberOfLines lines of the font and never taller than the bounds.
Rect UILabel::textRectForBounds(const Rect& bounds) const
{
    const UIFont font = fontForDrawing();
    const double lineHeight = font.metrics().lineHeight;
    double height = bounds.height;
    if (numberOfLines_ > 0) {
        // Two lines of height 20 in bounds 100 high give 40.
        height = std::min(height, lineHeight * numberOfLines_);
    }
    // The cached layout is the one drawText then draws: the label is laid out once, not per frame.
    const Size laidOut = TextLayoutCache::forThisThread()
                             .layout(text_, font, {bounds.width, std::max(height, lineHeight)},
                                 alignment_, lineBreakMode_)
                             .size();
    const double shown = std::min(laidOut.height, bounds.height);
    // The space left is halved above and below: text 40 high in bounds of 100 starts 30 down.
    return {bounds.x, bounds.y + (bounds.height - shown) / 2, bounds.width, shown};
}

void UILabel::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr || text_.empty()) {
        return;
    }
    const UIFont font = fontForDrawing();
    const Rect box = textRectForBounds(rect);
    context->setFillColor(textColor_);
    context->drawText(text_,
        {box.x, box.y, box.width, std::max(box.height, font.metrics().lineHeight)}, font,
        alignment_, lineBreakMode_);
}

Size UILabel::sizeThatFits(Size size) const
{
    // A one-line label is measured without regard to the offered width, so its result may be wider
    // than that.
    const double width = numberOfLines_ == 1 ? 0 : size.width;
    const Size measured = TextLayout::measure(text_, font_, width);
    if (numberOfLines_ <= 0) {
        return measured;
    }
    return {measured.width, std::min(measured.height, font_.metrics().lineHeight * numberOfLines_)};
}
