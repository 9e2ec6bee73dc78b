/*
 * Edits UTF-8 text while counting positions in UTF-16 units, so each edit converts through
 * TextCoding instead of indexing bytes. A key press asks for a range, replace() swaps that range
 * and leaves an empty selection behind the new text, and textBeforeCaret() then serves placement.
 * Marked text is held apart and is dropped only by setText() or by setting it anew.
 */
#include "UIKit/EditableText.h"

#include "Foundation/TextCoding.h"

#include <algorithm>
#include <string_view>

namespace {

bool isInsidePair(std::string_view text, size_t unit)
{
    // A unit that falls inside a surrogate pair cannot hold the caret: the substring before it
    // is one unit shorter than asked.
    return TextCoding::utf16Length(TextCoding::utf16Substring(text, 0, unit)) != unit;
}

}  // namespace

void EditableText::setText(const std::string& text)
{
    text_ = text;
    selection_ = {length(), 0};
    marked_.clear();
}

size_t EditableText::length() const
{
    return TextCoding::utf16Length(text_);
}

void EditableText::selectAll()
{
    selection_ = {0, length()};
}

void EditableText::moveCaret(int characters)
{
    // With a selection, the move only collapses it to the edge on the side of travel, whatever the
    // count. Otherwise the step counts UTF-16 units, clamped to the text, and a landing inside a
    // surrogate pair goes one unit further the same way.
    const size_t total = length();
    size_t caret = characters < 0 ? selection_.location : selection_.location + selection_.length;
    if (selection_.length == 0) {
        const size_t step = size_t(characters < 0 ? -characters : characters);
        caret = characters < 0 ? (caret > step ? caret - step : 0) : std::min(total, caret + step);
        if (caret > 0 && caret < total && isInsidePair(text_, caret)) {
            caret = characters < 0 ? caret - 1 : caret + 1;
        }
    }
    selection_ = {caret, 0};
}

NSRange EditableText::rangeForDelete() const
{
    if (selection_.length > 0 || selection_.location == 0) {
        return selection_;
    }
    const std::string before = TextCoding::utf16Substring(text_, 0, selection_.location);
    // The last character may be a surrogate pair: two units.
    size_t end = before.size();
    size_t start = end;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the character's lead byte. For "a😀"
    // with the caret at 3, start goes from 5 to 1 and the result is {1, 2}.
    do {
        --start;
    } while (start > 0 && (static_cast<unsigned char>(before[start]) & 0xC0) == 0x80);
    const size_t units = TextCoding::utf16Length(std::string_view(before).substr(start));
    return {selection_.location - units, units};
}

void EditableText::replace(NSRange range, const std::string& replacement)
{
    const size_t total = length();
    // Both ends are clamped, so a range past the end appends.
    const size_t from = std::min(range.location, total);
    const size_t to = std::min(total, from + range.length);
    text_ = TextCoding::utf16Substring(text_, 0, from) + replacement +
        TextCoding::utf16Substring(text_, to, total - to);
    selection_ = {from + TextCoding::utf16Length(replacement), 0};
}

std::string EditableText::textBeforeCaret() const
{
    return TextCoding::utf16Substring(text_, 0, selection_.location);
}
