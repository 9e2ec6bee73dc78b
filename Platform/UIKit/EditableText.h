#pragma once

#include <cstddef>
#include <string>

// A range of UTF-16 units, as text delegates are told of changes.
struct NSRange {
    size_t location = 0;
    size_t length = 0;
    bool operator==(const NSRange&) const = default;
};

// The text of a field being edited: UTF-8 text with a selection counted in UTF-16 units (an
// empty selection is the caret) and the input method's marked text at the caret.
class EditableText {
public:
    const std::string& text() const { return text_; }
    // Replaces the whole text; the caret goes to its end.
    void setText(const std::string& text);
    size_t length() const;

    NSRange selection() const { return selection_; }
    void selectAll();
    void moveCaret(int characters);

    // The range a typed text replaces (the selection) and the range the delete key removes (the
    // selection, else the character before the caret; empty at the start).
    NSRange rangeForTyping() const { return selection_; }
    NSRange rangeForDelete() const;
    // Puts the replacement in place of the range, the caret after it.
    void replace(NSRange range, const std::string& replacement);

    const std::string& markedText() const { return marked_; }
    void setMarkedText(const std::string& marked) { marked_ = marked; }

    // The text before the caret (for placing the caret on screen).
    std::string textBeforeCaret() const;

private:
    std::string text_;
    NSRange selection_;
    std::string marked_;
};
