#pragma once

#include "Graphics/Geometry.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

// A table row with an image of its own at a place the owner chooses (a check box at the right,
// say), and the place in the cell where the last touch began.
class customImageCell : public UITableViewCell {
public:
    explicit customImageCell(std::string reuseIdentifier);

    void setCustomImageCellImage(const std::string& fileName);
    void setCustomImageCellFrame(const Rect& frame);
    void setCustomImageCellAlpha(double alpha);
    const UIImageView& customImage() const { return *customImage_; }

    Point getTouchPoint() const { return touchPt; }
    void setTouchPt(Point point) { touchPt = point; }

    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;

private:
    std::shared_ptr<UIImageView> customImage_;
    Point touchPt;
};
