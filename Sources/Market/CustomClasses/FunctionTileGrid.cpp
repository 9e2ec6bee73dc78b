/*
 * Reads picture names and tags from a bundle file and turns them into buttons placed row by row
 * from the left. The tiles are returned without being added to a view, which is left to the
 * caller.
 */
#include "Market/CustomClasses/FunctionTileGrid.h"

#include "Foundation/Log.h"
#include "Foundation/Paths.h"
#include "Foundation/PlistValue.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kColumns = 3;

}  // namespace

std::vector<std::shared_ptr<FunctionTileButton>> FunctionTileGrid::makeTiles(
    const std::string& bundleFile, double width,
    const std::function<std::string(int)>& titleOf) const
{
    const std::optional<PlistValue> file = PlistValue::readFile(Paths::resourcePath(bundleFile));
    // Both pointers reach into `file`, which must therefore outlive the loop.
    const PlistValue::Array* names = file ? (*file)["ICONBTN"].array() : nullptr;
    const PlistValue::Array* tags = file ? (*file)["BTNTAG"].array() : nullptr;
    if (names == nullptr || tags == nullptr) {
        hylog("%s holds no ICONBTN and BTNTAG arrays: no tiles", bundleFile.c_str());
        return {};
    }
    // A width of 320 with tiles 90 wide gives trunc(50 / 6) = 8, so the columns start at 8, 114
    // and 220.
    const double margin = std::trunc((width - kColumns * tileWidth) / (2 * kColumns));
    const std::size_t count = std::min(names->size(), tags->size());
    std::vector<std::shared_ptr<FunctionTileButton>> tiles;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = double(i % kColumns) * (2 * margin + tileWidth) + margin;
        // Whole division gives the row: tile 4 stands in row 1, column 1.
        const double y = double(i / kColumns) * (rowGap + tileHeight) + topMargin;
        const int tag = int((*tags)[i].intValue());
        tiles.push_back(std::make_shared<FunctionTileButton>(
            Rect{x, y, tileWidth, tileHeight}, (*names)[i].stringValue(), tag, titleOf(tag)));
    }
    return tiles;
}
