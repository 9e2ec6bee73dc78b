#pragma once

#include "Graphics/Color.h"
#include "Graphics/PixelTarget.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// How much of each pixel thin lines cover, from 0 to 255, column by column over the rows they
// touch: put on pixels in a colour, it leaves what the lines themselves would.
class LineCoverage {
public:
    // A share of a pixel, or of full colour, as a weight of 255.
    static uint32_t weightOf(float share)
    {
        return uint32_t(std::clamp(share, 0.0f, 1.0f) * 255 + 0.5f);
    }

    void clear();
    // Room for the weights of `rows` pixels down the column from the row, to be filled in.
    uint8_t* addColumn(int column, int top, int rows);
    void paint(const PixelTarget& target, const Color& color) const;
    // The pixels it holds a weight for.
    size_t pixelCount() const { return weights_.size(); }

private:
    struct Column {
        int column = 0, top = 0;
        size_t first = 0;  // its first weight
    };
    std::vector<Column> columns_;
    std::vector<uint8_t> weights_;
};
