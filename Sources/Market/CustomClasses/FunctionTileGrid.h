#pragma once

#include "Market/CustomClasses/FunctionTileButton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Three columns of function tiles as a bundle file lists them ("ICONBTN" picture names, "BTNTAG"
// tags): the side margin is a sixth of what the three tiles leave of the width, the gap between
// columns two margins.
struct FunctionTileGrid {
    double tileWidth;
    double tileHeight;
    double rowGap;
    double topMargin;

    // As many tiles as the shorter array has entries, titled by `titleOf(tag)`, for a view
    // `width` wide; none (logged) when the file or either array is missing.
    std::vector<std::shared_ptr<FunctionTileButton>> makeTiles(const std::string& bundleFile,
        double width, const std::function<std::string(int)>& titleOf) const;
};
