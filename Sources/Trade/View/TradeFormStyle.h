#pragma once

#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextField.h"
#include "Util/ColorConstant.h"

#include <memory>
#include <string>

// The look the trade form controls share: the platform's standard greys for borders and field
// backgrounds, and plain buttons with bold titles, centred vertically.
namespace TradeFormStyle {

constexpr UIColor kDarkGrey{0.333f, 0.333f, 0.333f, 1};
constexpr UIColor kLightGrey{0.667f, 0.667f, 0.667f, 1};

inline std::shared_ptr<UIButton> boldButton(const Rect& frame, int tag, int fontSize)
{
    auto button = std::make_shared<UIButton>(frame, UIButtonType::Custom);
    button->setTag(tag);
    button->titleLabel().setFont(UIFont::boldSystem(fontSize));
    return button;
}

// The colour of the trade screens' captions and button titles.
inline UIColor infoText()
{
    return ColorConstant::Instance().getColorWith("CLRINFOTEXT").value_or(UIColor::white());
}

// An entry field of the trade forms: light grey in a rounded dark grey frame. The line border,
// hidden under the wider grey one, keeps the first character off the edge.
inline void styleEntryField(UITextField& field)
{
    field.setBackgroundColor({0.796f, 0.796f, 0.796f, 1});
    field.layer().setBorderColor(kDarkGrey);
    field.layer().setBorderWidth(2);
    field.layer().setCornerRadius(5);
    field.layer().setMasksToBounds(true);
    field.setBorderStyle(UITextBorderStyle::Line);
}

// A form caption: bold, on a clear background.
inline std::shared_ptr<UILabel> caption(
    const Rect& frame, const std::string& text, int fontSize, const UIColor& colour)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setBackgroundColor(UIColor::clear());
    label->setFont(UIFont::boldSystem(fontSize));
    label->setTextColor(colour);
    label->setText(text);
    return label;
}

// A form's action button on the raised "UP-86.png" picture.
inline std::shared_ptr<UIButton> actionButton(
    const Rect& frame, const std::string& title, int tag, int fontSize, const UIColor& titleColour)
{
    auto button = boldButton(frame, tag, fontSize);
    button->setBackgroundImage(UIImage::imageNamed("UP-86.png"), UIControlStateNormal);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(titleColour, UIControlStateNormal);
    return button;
}

}  // namespace TradeFormStyle

namespace TradeFormStyle {

// The amount and price fields take digits and dots only, and no dot to begin an empty field;
// further dots are let through.
inline bool acceptsNumericChange(const std::string& fieldText, const std::string& replacement)
{
    if (replacement.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    return !(fieldText.empty() && replacement == ".");
}

}  // namespace TradeFormStyle
