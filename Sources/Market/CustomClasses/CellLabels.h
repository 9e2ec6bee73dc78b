#pragma once

#include "UIKit/UILabel.h"

#include <memory>

namespace CellLabels {

// A label as the table cells first make theirs: no frame yet (the data source places it),
// clear background, the given font.
inline std::shared_ptr<UILabel> make(const UIFont& font)
{
    auto label = std::make_shared<UILabel>();
    label->setBackgroundColor(UIColor::clear());
    label->setFont(font);
    return label;
}

}  // namespace CellLabels
