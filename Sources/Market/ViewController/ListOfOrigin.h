#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class DataEngine;

// The list a chart screen's security was opened from, as the chart screens walk it: the
// opener left the list's kind in the engine's stk_curType and the row in that list's row field.
// A walk steps to the previous or next row, wrapping at both ends, and writes the row back.
namespace ListOfOrigin {

// What a walk reads of a row: code, name, security kind (-1 when the row carries none) and
// whether it has a news mark.
struct Row {
    std::string code, name;
    int32_t kind = -1;
    bool mark = false;
};

struct List {
    std::size_t count = 0;
    int32_t* rowField = nullptr;
    std::function<Row(std::size_t)> row;
};

enum class Step { Previous = 0, Next = 1 };

// The lists the stock and index screens walk; none for a kind they do not walk.
std::optional<List> stockList(DataEngine& e);
// The futures screen walks the own-stock, recently viewed and home own-stock lists as the stock
// screen does, and the futures product list for every other kind.
std::optional<List> futuresList(DataEngine& e);
// The sector, own-stock, recently viewed and home own-stock lists mix kinds: a row of another
// kind hands over to its own chart screen.
bool isMixedList(int32_t listKind);
// The neighbouring row, written back into the list's row field; none (and nothing written) for
// an empty list, a row field outside the list, or a list of one row.
std::optional<Row> walk(const List& list, Step step);

} // namespace ListOfOrigin
