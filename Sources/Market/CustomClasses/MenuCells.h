#pragma once

#include "UIKit/UIColor.h"

#include <memory>
#include <string>
#include <vector>

class UIButton;
class UIView;

// What the grid menus share: the colour of the lines between their cells and the look of a
// cell's title button.
namespace MenuCells {

inline constexpr UIColor kGridLineColor{0.204f, 0.188f, 0.208f, 0.8f};

// A clear button titled in white (grey while pressed) in the bold font of the size, tagged with
// its cell's index.
void styleCellButton(UIButton& button, const std::string& title, int index, int fontSize);

// Takes the views of the last layout off the menu.
void removeAll(std::vector<std::shared_ptr<UIView>>& views);

}  // namespace MenuCells
