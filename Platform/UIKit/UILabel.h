#pragma once

#include "Graphics/TextStyle.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIView.h"

#include <string>

// One or more lines of text, centred vertically in the label's bounds. A label starts white
// and opaque, with black 17-point text on one line, cut at the tail.
class UILabel : public UIView {
public:
    explicit UILabel(const Rect& frame = {});

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0 shows as many lines as the height holds.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    // A one-line label whose text is too wide shrinks its font, down to the minimum size.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size);

    // The font the text is drawn with now (smaller than font() when it was shrunk to fit).
    UIFont fontForDrawing() const;
    // Where the text is drawn: the full width, the lines' height, centred vertically.
    Rect textRectForBounds(const Rect& bounds) const;

    void drawRect(const Rect& rect) override;
    Size sizeThatFits(Size size) const override;

private:
    std::string text_;
    UIFont font_ = UIFont::named("Helvetica", 17);
    UIColor textColor_ = UIColor::black();
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TailTruncation;
    bool adjustsFontSize_ = false;
    double minimumFontSize_ = 0;
};
