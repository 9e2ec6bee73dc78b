#pragma once

#include "Market/CustomClasses/ChartPage.h"
#include "Market/CustomClasses/ScreenId.h"

#include <cstdint>
#include <optional>
#include <string>

class DataEngine;

// Walking the list a chart screen's security was opened from: the engine's stk_curType names
// the list and one of its row fields the row. A walk wraps at both ends and does nothing on a
// list of one row. The stock, index and futures chart screens share it; each decides what to do with
// the row it lands on.
namespace list_of_origin {

enum class Step { Previous = 0, Next = 1 };

struct Row {
    std::string code, name;
    int32_t kind = -1;
    bool mark = false;  // the security carries an information mark
};

struct Walk {
    bool moved = false;      // the row field took a new row
    std::optional<Row> row;  // that row, when it has a code and a name that fit
};

// The row before or after `current` in a list of `count` rows, wrapping at both ends.
int32_t wrappedStep(int32_t current, int32_t count, Step direction);

// Moves the row field one step and reads the row it lands on.
Walk step(DataEngine& e, Step direction);
// The same for the futures chart screen: it walks the own lists as the other chart screens do
// and the futures product list (its row in futuresProducts().curIndex) for every other list kind.
Walk stepFutures(DataEngine& e, Step direction);

// Whether the list holds securities of every kind (sectors, own stocks, recently viewed, the
// home page's own stocks): only their rows hand over to another chart screen.
bool isMixedList(int32_t listKind);

// Makes the row the current security in place, with the K-line defaults of a new security.
void makeCurrent(DataEngine& e, const Row& row);

// Makes the row the current futures contract in place, with the K-line defaults of a new one.
void makeFuturesCurrent(DataEngine& e, const Row& row);

// Hands the row to the futures chart screen (this screen is popped first); the page kind that
// screen asks for, matching the page shown here.
ChartPage handOverToFutures(DataEngine& e, const Row& row, ChartPage shownKind);

// Hands the row to the stock or index chart screen in `slot` (this screen is popped first), on the
// K-line page when it was shown here, else on the minute page of kind `minuteKind`.
ChartPage handOverToChart(
    DataEngine& e, const Row& row, ChartPage shownKind, ScreenId slot, ChartPage minuteKind);

}  // namespace list_of_origin
