#pragma once

#include <string>
#include <vector>

// What a screen's function menu offers: its cells in order, each a title over an icon picture,
// on a grid of rows x columns. The screen's menuItemClick answers the cells by index.
struct FunctionMenuItems {
    struct Cell {
        std::string title, icon;
    };
    int rows = 1;
    int columns = 3;
    std::vector<Cell> cells;
};
