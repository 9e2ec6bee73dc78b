/*
 * Turns a page, a size, the shift state and a return key type into a flat list of keys with
 * frames. rowsOf chooses the labels, actions and weights of each row, and layoutKeyboardPage turns
 * weights into widths and row numbers into heights, measured from the view's own corner. Nothing
 * is kept between calls, so a change in any of the four needs a new layout.
 */
#include "UIKit/UIKeyboardLayout.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace {

constexpr double kKeyGap = 6;

using Row = std::vector<UIKey>;

Row characters(std::initializer_list<const char*> labels)
{
    Row row;
    for (const char* label : labels) {
        row.push_back({label});
    }
    return row;
}

Row withEnds(UIKey left, Row middle, UIKey right)
{
    middle.insert(middle.begin(), std::move(left));
    middle.push_back(std::move(right));
    return middle;
}

const char* returnTitle(UIReturnKeyType type)
{
    switch (type) {
    case UIReturnKeyType::Go: return "前往";
    case UIReturnKeyType::Google:
    case UIReturnKeyType::Yahoo:
    case UIReturnKeyType::Search: return "搜索";
    case UIReturnKeyType::Join: return "加入";
    case UIReturnKeyType::Next: return "下一项";
    case UIReturnKeyType::Route: return "路线";
    case UIReturnKeyType::Send: return "发送";
    case UIReturnKeyType::Done: return "完成";
    case UIReturnKeyType::EmergencyCall: return "紧急呼叫";
    // Leaves the switch, so that the default type and any value outside the enum share the title
    // below.
    case UIReturnKeyType::Default: break;
    }
    return "换行";
}

Row bottomRow(UIKeyAction pageSwitch, const char* pageTitle, UIReturnKeyType returnKey)
{
    return {{pageTitle, pageSwitch, 1.25}, {"空格", UIKeyAction::Space, 5},
        {returnTitle(returnKey), UIKeyAction::Return, 2.5}};
}

std::vector<Row> rowsOf(UIKeyboardPage page, bool shifted, UIReturnKeyType returnKey)
{
    // With seven letters between them, the two end keys bring the row to 9.8, just inside the 10
    // of the top row.
    const UIKey shift{"⇧", UIKeyAction::Shift, 1.4};
    const UIKey erase{"删除", UIKeyAction::Delete, 1.4};
    switch (page) {
    case UIKeyboardPage::Letters: {
        std::vector<Row> rows{characters({"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"}),
            characters({"a", "s", "d", "f", "g", "h", "j", "k", "l"}),
            withEnds(shift, characters({"z", "x", "c", "v", "b", "n", "m"}), erase),
            bottomRow(UIKeyAction::ShowNumbers, "123", returnKey)};
        for (Row& row : rows) {
            for (UIKey& key : row) {
                // The label itself is changed, and the label is what gets typed and searched for:
                // with shift on, the key is "Q", not "q". Testing the action spares the shift,
                // delete and bottom row titles.
                if (shifted && key.action == UIKeyAction::Type) {
                    // toupper is undefined for negative values, which a plain char may hold, hence
                    // the cast.
                    key.label[0] = char(std::toupper(static_cast<unsigned char>(key.label[0])));
                }
            }
        }
        return rows;
    }
    case UIKeyboardPage::Numbers:
        return {characters({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}),
            characters({"-", "/", ":", ";", "(", ")", "¥", "&", "@", "\""}),
            withEnds({"#+=", UIKeyAction::ShowSymbols, 1.4}, characters({".", ",", "?", "!", "'"}),
                erase),
            bottomRow(UIKeyAction::ShowLetters, "ABC", returnKey)};
    case UIKeyboardPage::Symbols:
        return {characters({"[", "]", "{", "}", "#", "%", "^", "*", "+", "="}),
            characters({"_", "\\", "|", "~", "<", ">", "$", "€", "£", "•"}),
            withEnds({"123", UIKeyAction::ShowNumbers, 1.4}, characters({".", ",", "?", "!", "'"}),
                erase),
            bottomRow(UIKeyAction::ShowLetters, "ABC", returnKey)};
    case UIKeyboardPage::NumberPad:
    case UIKeyboardPage::PhonePad:
        // The lower left key: a comma on the number pad (several numbers in one field), a plus
        // on the phone pad (international numbers).
        return {characters({"1", "2", "3"}), characters({"4", "5", "6"}),
            characters({"7", "8", "9"}),
            {{page == UIKeyboardPage::NumberPad ? "," : "+"}, {"0"},
                {"删除", UIKeyAction::Delete}}};
    }
    return {};
}

}  // namespace

UIKeyboardPage firstPageFor(UIKeyboardType type)
{
    switch (type) {
    case UIKeyboardType::NumberPad: return UIKeyboardPage::NumberPad;
    case UIKeyboardType::PhonePad: return UIKeyboardPage::PhonePad;
    case UIKeyboardType::NumbersAndPunctuation: return UIKeyboardPage::Numbers;
    // Types without a page of their own, such as URL and EmailAddress, start on the letters.
    default: return UIKeyboardPage::Letters;
    }
}

// Rows share the height; a row's keys share the width by weight, a gap between keys, and a
// row narrower than the widest (fewer keys of weight 1) is centred.
std::vector<UIKey> layoutKeyboardPage(
    UIKeyboardPage page, Size size, bool shifted, UIReturnKeyType returnKey)
{
    const std::vector<Row> rows = rowsOf(page, shifted, returnKey);
    const bool pad = page == UIKeyboardPage::NumberPad || page == UIKeyboardPage::PhonePad;
    const double gap = pad ? 1 : kKeyGap;
    double widest = 0;
    for (const Row& row : rows) {
        // The 0.0 matters: starting from an int 0, the sum would lose the fractions of weights
        // such as 1.4.
        widest = std::max(widest,
            std::accumulate(row.begin(), row.end(), 0.0,
                [](double sum, const UIKey& k) { return sum + k.weight; }));
    }
    // For letters 320 wide this is (320 - 6) / 10 = 31.4, so a key of weight 1 is drawn 25.4 wide
    // once its gap is taken off.
    const double unit = (size.width - gap) / widest;
    const double rowHeight = size.height / double(rows.size());
    std::vector<UIKey> keys;
    for (size_t r = 0; r < rows.size(); ++r) {
        const double weights = std::accumulate(rows[r].begin(), rows[r].end(), 0.0,
            [](double sum, const UIKey& k) { return sum + k.weight; });
        // Rows of fewer than five keys fill the width by themselves: the bottom row weighs 8.75,
        // so 320 wide its unit is 314 / 8.75, about 35.9, and the space key takes five of them.
        // The pads' rows all fall under this too.
        const bool stretch = rows[r].size() < 5;
        const double rowUnit = stretch ? (size.width - gap) / weights : unit;
        // The room left over is split between both sides: nine letters under ten start half a unit
        // further in.
        double x = (size.width - weights * rowUnit) / 2 + gap / 2;
        for (UIKey key : rows[r]) {
            const double width = key.weight * rowUnit;
            // In a view 240 high with four rows of 60, letter keys are 48 high with 12 between
            // rows. On a pad the gap is 1 and is added back once, so keys are 59 high and 1 apart.
            key.frame = {x + gap / 2, r * rowHeight + gap, width - gap,
                rowHeight - 2 * gap + (pad ? gap : 0)};
            x += width;
            keys.push_back(std::move(key));
        }
    }
    return keys;
}
