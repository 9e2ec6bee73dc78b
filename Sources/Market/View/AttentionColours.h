#pragma once

#include "Graphics/Color.h"

// The colours of the attention charts: the stock, its sector, the stock's price, and the dark
// foot the bar gradients run down to.
namespace attention_colours {

constexpr Color kStock{0.984f, 0.773f, 0.212f, 1};
constexpr Color kSector{0.086f, 0.357f, 0.659f, 1};
constexpr Color kPrice{0.925f, 0, 0.075f, 1};
constexpr Color kBarFoot{0.302f, 0.09f, 0.333f, 1};

} // namespace attention_colours
