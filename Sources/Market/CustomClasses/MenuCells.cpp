/*
 * Gives the grid menus' title buttons one look and takes down a menu's previous layout, working
 * only on what the caller passes in.
 */
#include "Market/CustomClasses/MenuCells.h"

#include "UIKit/UIButton.h"
#include "Util/Util.h"

namespace MenuCells {

namespace {

constexpr UIColor kPressedTitleColor{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void styleCellButton(UIButton& button, const std::string& title, int index, int fontSize) {
    button.setBackgroundColor(UIColor::clear());
    button.setTitle(title, UIControlStateNormal);
    button.setTitleColor(UIColor::white(), UIControlStateNormal);
    button.setTitleColor(kPressedTitleColor, UIControlStateHighlighted);
    button.titleLabel().setFont(Util::GetBoldSysFont2(fontSize));
    button.titleLabel().setTextAlignment(TextAlignment::Center);
    button.setTag(index);
}

void removeAll(std::vector<std::shared_ptr<UIView>>& views) {
    // The list is emptied only after the loop, as its pointers keep the views alive while they are
    // detached. An empty list is left as it is.
    for (const auto& view : views) {
        view->removeFromSuperview();
    }
    views.clear();
}

}  // namespace MenuCells
