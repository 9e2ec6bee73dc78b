#pragma once

#include "UIKit/UIImage.h"
#include "UIKit/UIView.h"

#include <memory>

// Shows a picture stretched over its bounds (a stretchable picture keeps its caps). Made from
// a picture, it takes the picture's size. It takes no touches unless told to.
class UIImageView : public UIView {
public:
    explicit UIImageView(const Rect& frame = {});
    explicit UIImageView(std::shared_ptr<UIImage> image);

    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image);

    void drawRect(const Rect& rect) override;
    Size sizeThatFits(Size size) const override;

private:
    std::shared_ptr<UIImage> image_;
};
