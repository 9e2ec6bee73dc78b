#pragma once

#include "UIKit/UIImageView.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

// Where setVerticalAlignment puts the lines of the description within its four.
enum class DescriptionAlignment { Top = 0, Middle = 1, Bottom = 2 };

// A menu row of 315 x 86 points: a picture with its caption on the left, a description of up
// to four lines on the right, and a number in the top right corner, over a tile background.
class ImageLabelCell : public UITableViewCell {
public:
    explicit ImageLabelCell(std::string reuseIdentifier);

    // The picture, by its name among the application's images.
    void setImageVLogo(const std::string& imageName);
    // A fresh description, its lines at the top.
    void setLabelText(const std::string& text);
    void setLabelVLogoText(const std::string& text) { mLabelVLogo->setText(text); }
    void setLabelNumber(const std::string& text) { mLabelNumber->setText(text); }
    const std::string& getLabelNumber() const { return mLabelNumber->text(); }
    // Pads the description with line breaks so its lines sit at the top, middle or bottom of
    // the four; each call pads the text as it is then.
    void setVerticalAlignment(DescriptionAlignment alignment);

    const UILabel& descriptionLabel() const { return *mLabelText; }
    const UILabel& captionLabel() const { return *mLabelVLogo; }
    const UIImageView& picture() const { return *mImageVLogo; }

private:
    const std::shared_ptr<UILabel> mLabelText;
    const std::shared_ptr<UILabel> mLabelNumber;
    const std::shared_ptr<UILabel> mLabelVLogo;
    const std::shared_ptr<UIImageView> mImageVLogo;
    const std::shared_ptr<UIImageView> mImageVBackground;
};
