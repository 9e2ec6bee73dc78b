#pragma once

#include "Graphics/Geometry.h"

#include <memory>

class UIButton;
class UIView;

// The dark strip at the foot of a screen's content that the index ticker runs along: the
// separator picture stretched across, buttons of the strip's width at either end.
namespace IndexStrip {

inline constexpr double kHeight = 27;
inline constexpr double kButtonWidth = 73;

std::shared_ptr<UIView> make(const Rect& frame);
// A button of the strip with its picture, showing the touch; the caller gives it its action.
std::shared_ptr<UIButton> addButton(UIView& strip, double x, const char* imageName, int tag);

} // namespace IndexStrip
