/*
 * Builds a table row from a background picture, a logo with a centred label across its foot, a
 * wrapped description and a small number label, at fixed places in a row 86 points high. Setting
 * the description also runs the vertical alignment, which fits the label's height to the measured
 * text and then adds line breaks after, before or around it.
 */
#include "Market/CustomClasses/ImageLabelCell.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Graphics/TextLayout.h"
#include "Market/CustomClasses/CellLabels.h"
#include "UIKit/UIImage.h"
#include "Util/Util.h"

#include <cmath>

namespace {

constexpr int kTextFontSize = 14;
constexpr double kDescriptionWidth = 215;
constexpr double kRowHeight = 86;
constexpr int kDescriptionLines = 4;

std::shared_ptr<UILabel> whiteLabel(const Rect& frame, const UIFont& font, double alpha)
{
    auto label = CellLabels::make(font);
    label->setFrame(frame);
    label->setTextColor(UIColor::white());
    label->setAlpha(alpha);
    return label;
}

std::shared_ptr<UIImageView> clearImageView(const Rect& frame, double alpha)
{
    auto view = std::make_shared<UIImageView>(frame);
    view->setBackgroundColor(UIColor::clear());
    view->setAlpha(alpha);
    return view;
}

}  // namespace

ImageLabelCell::ImageLabelCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier))
    , mLabelText(whiteLabel(
          {90, 0, kDescriptionWidth, kRowHeight}, StandardFonts::GetSysFont2(kTextFontSize), 0.8))
    , mLabelNumber(whiteLabel({}, StandardFonts::GetSysFont2(kTextFontSize), 0.8))
    , mLabelVLogo(whiteLabel({}, UIFont::boldSystem(13), 1.0))
    , mImageVLogo(clearImageView({12.5, 5, 66, 75}, 0.95))
    , mImageVBackground(clearImageView({0, 0, 315, kRowHeight}, 0.75))
{
    const double fh = StandardFonts::GetSysFontHeight2(kTextFontSize);
    // Wrapped over up to four lines; what does not fit is cut off.
    mLabelText->setLineBreakMode(LineBreakMode::WordWrap);
    mLabelText->setNumberOfLines(kDescriptionLines);
    mLabelNumber->setFrame({282, 18, fh, fh});
    // The label ends at y 79 for any font height, one point above the logo's lower edge (5 + 75 =
    // 80).
    mLabelVLogo->setFrame({5, 79 - fh, 80, fh});
    mLabelVLogo->setTextAlignment(TextAlignment::Center);
    mImageVBackground->setImage(UIImage::imageNamed("UP-86.png"));
    // Added from back to front, as later subviews cover earlier ones: the background has to come
    // first, and the logo's label after the logo.
    contentView()->addSubview(mImageVBackground);
    contentView()->addSubview(mImageVLogo);
    contentView()->addSubview(mLabelText);
    contentView()->addSubview(mLabelNumber);
    contentView()->addSubview(mLabelVLogo);
}

void ImageLabelCell::setImageVLogo(const std::string& imageName)
{
    mImageVLogo->setImage(UIImage::imageNamed(imageName));
}

void ImageLabelCell::setLabelText(const std::string& text)
{
    // The bare text goes in first because setVerticalAlignment takes it from the label to measure
    // and pad it.
    mLabelText->setText(text);
    setVerticalAlignment(DescriptionAlignment::Top);
}

void ImageLabelCell::setVerticalAlignment(DescriptionAlignment alignment)
{
    // Has to be the font the constructor gave the label, or the measured height would not match
    // the drawn text.
    const UIFont font = StandardFonts::GetSysFont2(kTextFontSize);
    // Expects the bare text here. The breaks written below become part of the label's text, so
    // another call without a new text would measure them too.
    const std::string text = mLabelText->text();
    const double textHeight = std::ceil(TextLayout(text, font, {kDescriptionWidth, kRowHeight},
        TextAlignment::Left, mLabelText->lineBreakMode())
                                            .size()
                                            .height);
    mLabelText->setFrame({90, 10, kDescriptionWidth, textHeight});
    const double lineHeight = std::ceil(TextLayout::measure("X", font, 0).height);
    // Dividing by a zero line height would give an infinity or NaN, whose conversion to int is
    // undefined.
    if (lineHeight <= 0) {
        return;
    }
    // The free lines out of four, less one. With a line height of 17, a one-line text gives (68 -
    // 17) / 17 - 1 = 2 breaks and a two-line text 1; three lines or more give 0 or less and leave
    // the text as it is.
    const int padding = int((lineHeight * kDescriptionLines - textHeight) / lineHeight) - 1;
    if (padding <= 0) {
        return;
    }
    const std::string breaks(size_t(padding), '\n');
    switch (alignment) {
    case DescriptionAlignment::Top: mLabelText->setText(text + breaks); break;
    case DescriptionAlignment::Bottom: mLabelText->setText(breaks + text); break;
    case DescriptionAlignment::Middle: {
        // One break each side per step, as many steps as there are lines to fill.
        std::string padded = text;
        for (int i = 0; i < padding; ++i) {
            padded = "\n" + padded + "\n";
        }
        mLabelText->setText(padded);
        break;
    }
    }
}
