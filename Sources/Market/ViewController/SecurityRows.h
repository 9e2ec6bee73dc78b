#pragma once

#include <memory>

class QueryDataID;
class customerLabelCell;
class UITableView;
class UITableViewCell;

// Where a search list row puts a security's code and name: the font size, the code's width
// and the name's offset and width (fractions of the row's width).
struct SecurityRowLayout {
    double fontSize;
    double codeWidth;
    double nameGap;
    double nameWidth;
};

// The row of the search lists for one security: code and name in bold white, each in the
// height of its letters, centred in rowHeight.
void showSecurityRow(customerLabelCell& cell, const QueryDataID& security,
    const SecurityRowLayout& layout, double rowHeight);
