#pragma once

#include "Market/DataProvider/ListColumnSettings.h"
#include "UIKit/UIColor.h"

#include <string>
#include <vector>

class ImportantaIndexListItem;
class StockList;
struct ITEM;

// The column families of the quote lists.
enum class QuoteListColumnSet {
    Ranking,
    FiveMinuteRise,
    NationalIndex,
    ImportantIndex,
    DDE,
    StageStatistics,
    Normal,
    // The normal columns, none of them sorting: the home page's own stocks.
    Unsorted
};

// One value column of a quote list: its header (title, width in characters, sort id; -1 does
// not sort) and what its cells show of a row.
struct QuoteListColumn {
    using Text = const std::string& (StockList::*)();
    using Colour = UIColor (StockList::*)() const;
    // Where a cell's text comes from: a value of the row, the row's code without its market
    // letters, or a figure of the important index at the row's place.
    enum class Source { Quote, Code, ImportantIndex };
    enum class Figure { PERatio, AverageCapital, TotalValue, Weight, SamplePrice, SampleCount };

    std::string title;
    int widthChars = 4;
    int sortId = -1;
    Source source = Source::Quote;
    Text text = nullptr;
    Colour colour = nullptr;
    Figure figure = Figure::PERatio;

    // Fills the cell from the row's record; an important-index column stays empty without
    // `figures`.
    void fill(ITEM& cell, StockList& record, ImportantaIndexListItem* figures) const;
};

// The value columns of a family (the fixed name column not included). The ranking takes its
// shown columns from the user's settings; the normal family does not sort on the lists the
// server cannot sort (Hong Kong, global indexes, foreign exchange).
std::vector<QuoteListColumn> quoteListColumns(
    QuoteListColumnSet set, int listId, const std::vector<ListColumnSetting>& ranking);
