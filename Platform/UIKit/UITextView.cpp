/*
 * Shows wrapped text that can be edited and scrolled, with EditableText holding the text,
 * selection and marked text. Key input counts only while editing_ is set; typing and deleting go
 * through replace(), which asks the delegate, changes the text, scrolls to the caret and then
 * reports the change. Scrolling is one number, offset_, which scrollTo() keeps in range and
 * drawRect() subtracts from each y. Heights and caret positions are measured afresh from the text
 * on each use, at the width textWidth() gives, so measuring and drawing must agree on font, width
 * and wrapping.
 */
#include "UIKit/UITextView.h"

#include "Graphics/GraphicsContext.h"
#include "Graphics/TextLayout.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UITouch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kInset = 8;
constexpr double kTapSlop = 6;
constexpr Color kCaretColor{0.26f, 0.42f, 0.95f, 1};

// Line `index` of text laid out with lines joined by "\n"; empty past the last.
std::string lineOf(const std::string& lines, size_t index)
{
    // For "ab\ncd" and index 1, the break is found at 2 and start becomes 3. No further break
    // follows, so the count passed to substr is huge and substr stops at the end, giving "cd".
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        start = lines.find('\n', start);
        if (start == std::string::npos) {
            return {};
        }
        ++start;
    }
    return lines.substr(start, lines.find('\n', start) - start);
}

}  // namespace

UITextView::UITextView(const Rect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::white());
}

void UITextView::setText(const std::string& text)
{
    editor_.setText(text);
    // The new text may be shorter, so the old offset is clamped again to the new height.
    scrollTo(offset_);
    setNeedsDisplay();
}

void UITextView::setFont(const UIFont& font)
{
    font_ = font;
    setNeedsDisplay();
}

void UITextView::setTextColor(const UIColor& color)
{
    textColor_ = color;
    setNeedsDisplay();
}

void UITextView::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay();
}

double UITextView::textWidth() const
{
    // A view narrower than its two insets would give a negative width: 10 - 16 is -6, which
    // becomes 1.
    return std::max(1.0, bounds().width - 2 * kInset);
}

double UITextView::contentHeight() const
{
    // Marked text is not yet part of text(), but it takes up room on screen and so counts towards
    // the height. An empty text is measured as a space, which gives it the height of one line.
    const std::string shown = editor_.text() + editor_.markedText();
    return TextLayout::measure(shown.empty() ? " " : shown, font_, textWidth()).height + 2 * kInset;
}

void UITextView::scrollTo(double offset)
{
    // The inner max keeps the upper bound at 0 when the text is shorter than the view, as
    // std::clamp needs bounds in order.
    offset_ = std::clamp(offset, 0.0, std::max(0.0, contentHeight() - bounds().height));
    setNeedsDisplay();
}

// The caret sits at the end of the text before it, laid out at the same width.
void UITextView::scrollCaretIntoView()
{
    const std::string before = editor_.textBeforeCaret() + editor_.markedText();
    // In content coordinates, so the top inset is included. With 100 of text above and on the
    // caret's line this is 108; in a view 60 high the offset becomes 108 - 60 + 8 = 56, which
    // leaves the inset visible below the caret.
    const double caretBottom =
        TextLayout::measure(before.empty() ? " " : before, font_, textWidth()).height + kInset;
    const double lineHeight = font_.metrics().lineHeight;
    if (caretBottom > offset_ + bounds().height) {
        scrollTo(caretBottom - bounds().height + kInset);
    } else if (caretBottom - lineHeight < offset_) {
        // On the first line this comes to 0, so the top inset shows again.
        scrollTo(caretBottom - lineHeight - kInset);
    }
}

bool UITextView::becomeFirstResponder()
{
    if (editing_) {
        return true;
    }
    if (UITextViewDelegate* delegate = delegate_.get();
        delegate != nullptr && !delegate->textViewShouldBeginEditing(*this)) {
        return false;
    }
    if (!UIView::becomeFirstResponder()) {
        return false;
    }
    // Set before the keyboard and the delegate are called, so a nested call returns at the top
    // instead of starting twice.
    editing_ = true;
    setNeedsDisplay();
    UIKeyboard::shared().attach(*this);
    if (UITextViewDelegate* delegate = delegate_.get()) {
        delegate->textViewDidBeginEditing(*this);
    }
    return true;
}

bool UITextView::resignFirstResponder()
{
    if (!editing_) {
        return UIView::resignFirstResponder();
    }
    if (!UIView::resignFirstResponder()) {
        return false;
    }
    // Reached only once the base class has given up the role; if it refuses, editing goes on
    // unchanged.
    endEditing();
    return true;
}

void UITextView::didMoveToWindow()
{
    // A view taken out of its window ends editing here directly, without going through
    // resignFirstResponder().
    if (editing_ && window() == nullptr) {
        endEditing();
    }
}

void UITextView::endEditing()
{
    // Cleared first, so that key input arriving during the calls below is ignored and editing does
    // not end twice. Marked text not yet committed is dropped.
    editing_ = false;
    editor_.setMarkedText({});
    setNeedsDisplay();
    UIKeyboard::shared().detach(*this);
    if (UITextViewDelegate* delegate = delegate_.get()) {
        delegate->textViewDidEndEditing(*this);
    }
}

void UITextView::insertText(const std::string& text)
{
    if (editing_) {
        // The typed text takes the place of the marked text, so that goes before the range is
        // worked out.
        editor_.setMarkedText({});
        replace(editor_.rangeForTyping(), text);
    }
}

void UITextView::deleteBackward()
{
    if (!editing_) {
        return;
    }
    const NSRange range = editor_.rangeForDelete();
    // An empty range means there is nothing to delete, and the delegate is not asked.
    if (range.length > 0) {
        replace(range, {});
    }
}

void UITextView::setMarkedText(const std::string& text)
{
    if (editing_) {
        editor_.setMarkedText(text);
        scrollCaretIntoView();
        setNeedsDisplay();
    }
}

void UITextView::moveCaret(int characters)
{
    if (editing_) {
        editor_.moveCaret(characters);
        scrollCaretIntoView();
        setNeedsDisplay();
    }
}

void UITextView::replace(NSRange range, const std::string& replacement)
{
    if (UITextViewDelegate* delegate = delegate_.get(); delegate != nullptr &&
        !delegate->textViewShouldChangeTextInRange(*this, range, replacement)) {
        return;
    }
    editor_.replace(range, replacement);
    scrollCaretIntoView();
    setNeedsDisplay();
    // The delegate is fetched again, since its answer above may have come with a change of
    // delegate.
    if (UITextViewDelegate* delegate = delegate_.get()) {
        delegate->textViewDidChange(*this);
    }
}

void UITextView::touchesBegan(const UITouchSet& touches, const UIEvent&)
{
    dragStartY_ = touches.front()->locationInView(this).y;
    dragStartOffset_ = offset_;
    dragged_ = false;
}

void UITextView::touchesMoved(const UITouchSet& touches, const UIEvent&)
{
    const double dy = touches.front()->locationInView(this).y - dragStartY_;
    // Once past the slop the touch stays a drag, even if the finger returns to its start. This is
    // noted with scrolling off too, so such a touch does not begin editing.
    dragged_ = dragged_ || std::abs(dy) > kTapSlop;
    if (dragged_ && scrollEnabled_) {
        // The finger holds the text: it moves with it, the view's own coordinates staying put.
        scrollTo(dragStartOffset_ - dy);
    }
}

void UITextView::touchesEnded(const UITouchSet&, const UIEvent&)
{
    if (!dragged_ && editable_) {
        becomeFirstResponder();
    }
}

void UITextView::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const std::string before = editor_.textBeforeCaret();
    const std::string& marked = editor_.markedText();
    // Marked text is spliced in at the caret; the text before the caret is a prefix of the whole,
    // so its size is where the rest begins.
    const std::string shown = before + marked + editor_.text().substr(before.size());
    const double width = textWidth();
    const double height = contentHeight();
    context->saveGState();
    context->clipToRect(rect);
    context->setFillColor(textColor_);
    context->drawText(shown, {rect.x + kInset, rect.y + kInset - offset_, width, height}, font_,
        alignment_, LineBreakMode::WordWrap);
    if (editing_) {
        // The caret ends the last line of the text before it.
        const std::string upto = before + marked;
        const TextLayout layout(upto.empty() ? " " : upto, font_, {width, 0}, TextAlignment::Left,
            LineBreakMode::WordWrap);
        const double lineHeight = font_.metrics().lineHeight;
        // The top of the last line, as the layout's height ends at that line's bottom.
        const double y = layout.size().height - lineHeight;
        context->setFillColor(kCaretColor);
        context->fillRect({rect.x + kInset + std::round(caretX(upto, shown)),
            rect.y + kInset - offset_ + y, 2, lineHeight});
    }
    context->restoreGState();
}

// The caret's line is the last of the text before it; an aligned line starts where the whole
// line, text after the caret included, is placed.
double UITextView::caretX(const std::string& upto, const std::string& shown) const
{
    const double width = textWidth();
    const auto linesOf = [this, width](const std::string& text) {
        return text.empty()
            ? std::string()
            : TextLayout(text, font_, {width, 0}, TextAlignment::Left, LineBreakMode::WordWrap)
                  .visibleText();
    };
    const std::string before = linesOf(upto);
    // Wrapped lines are joined by breaks too, so the number of breaks is the index of the caret's
    // line.
    const size_t line = size_t(std::count(before.begin(), before.end(), '\n'));
    const std::string lineStart = lineOf(before, line);
    const double intoLine = lineStart.empty() ? 0 : TextLayout::measure(lineStart, font_, 0).width;
    if (alignment_ == TextAlignment::Left) {
        return intoLine;
    }
    const std::string wholeLine = lineOf(linesOf(shown), line);
    const double lineWidth = wholeLine.empty() ? 0 : TextLayout::measure(wholeLine, font_, 0).width;
    const double room = std::max(0.0, width - lineWidth);
    return (alignment_ == TextAlignment::Center ? room / 2 : room) + intoLine;
}
