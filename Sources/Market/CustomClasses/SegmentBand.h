#pragma once

#include <memory>
#include <string>
#include <vector>

class UISegmentedControl;
class UIView;

// The top band of the segmented screens: "BG_32H.png" across the width, 40 high, and over it a
// bar-style segmented control in grey with bold 15-point titles. The screen wires its action
// and sets the font again after every change of segment (changeSegmentFont).
namespace SegmentBand {

inline constexpr double kHeight = 40;

std::shared_ptr<UISegmentedControl> add(
    UIView& root, const std::vector<std::string>& titles, double width);
void changeSegmentFont(UISegmentedControl& control);

}  // namespace SegmentBand
