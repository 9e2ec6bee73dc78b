/*
 * A single-line text control that keeps its text, caret and marked text in editor_ and paints them
 * itself. Becoming first responder sets editing_ and attaches the shared keyboard; resigning, or
 * leaving the window, undoes both. While editing_ is set, typing and deleting pass through
 * replace, where the delegate may refuse, then reach the editor and textChanged, which redraws and
 * tells targets and observers. Drawing starts again from the editor's state on each pass, so a
 * change needs only setNeedsDisplay to show.
 */
#include "UIKit/UITextField.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/TextCoding.h"
#include "Graphics/GraphicsContext.h"
#include "Graphics/TextLayout.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UITouch.h"

#include <algorithm>
#include <numbers>
#include <cmath>

namespace {

constexpr Color kPlaceholderColor{0.7f, 0.7f, 0.7f, 1};
constexpr Color kBorderColor{0.5f, 0.5f, 0.5f, 1};
constexpr Color kCaretColor{0.26f, 0.42f, 0.95f, 1};
constexpr double kCaretWidth = 2;
constexpr Color kClearButtonColor{0.7f, 0.7f, 0.72f, 1};
constexpr double kClearButtonSize = 19;
constexpr double kRoundedRadius = 7;
// "●" for each character of a secure text.
constexpr const char* kSecureDot = "\u25CF";

// Counts UTF-8 characters by skipping continuation bytes, those whose top two bits are 10. "é" is
// the bytes C3 A9: C3 counts and A9 does not, giving 1. A combining mark counts as a character of
// its own.
size_t characterCount(const std::string& text)
{
    return size_t(std::count_if(text.begin(), text.end(),
        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

double textWidth(const std::string& text, const UIFont& font)
{
    return text.empty()
        ? 0
        : TextLayout(text, font, {0, 0}, TextAlignment::Left, LineBreakMode::Clip).size().width;
}

}  // namespace

UITextField::UITextField(const Rect& frame)
    : UIControl(frame)
{
    setBackgroundColor(UIColor::clear());
}

UITextField::~UITextField() = default;

// A change made by the program: the delegate is not asked and no change event or notification goes
// out, unlike the user's edits, which end in textChanged.
void UITextField::setText(const std::string& text)
{
    editor_.setText(text);
    setNeedsDisplay();
}

void UITextField::setPlaceholder(const std::string& placeholder)
{
    placeholder_ = placeholder;
    setNeedsDisplay();
}

void UITextField::setFont(const UIFont& font)
{
    font_ = font;
    setNeedsDisplay();
}

void UITextField::setTextColor(const UIColor& color)
{
    textColor_ = color;
    setNeedsDisplay();
}

void UITextField::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay();
}

void UITextField::setBorderStyle(UITextBorderStyle style)
{
    borderStyle_ = style;
    setNeedsDisplay();
}

void UITextField::setClearButtonMode(UITextFieldViewMode mode)
{
    clearButtonMode_ = mode;
    setNeedsDisplay();
}

void UITextField::setSecureTextEntry(bool secure)
{
    secure_ = secure;
    setNeedsDisplay();
}

bool UITextField::canBecomeFirstResponder() const
{
    return isEnabled();
}

bool UITextField::becomeFirstResponder()
{
    // Already editing counts as success, so a second tap does not send the begin messages again or
    // clear the text.
    if (editing_) {
        return true;
    }
    if (UITextFieldDelegate* delegate = delegate_.get();
        delegate != nullptr && !delegate->textFieldShouldBeginEditing(*this)) {
        return false;
    }
    if (!UIView::becomeFirstResponder()) {
        return false;
    }
    // Set before the keyboard and the delegate are called: insertText, setMarkedText and the other
    // input methods ignore calls while it is false. The refusals above return earlier and leave
    // the field untouched.
    editing_ = true;
    // Clearing comes before selecting, so with both options on there is nothing left to select. It
    // sends no change event.
    if (clearsOnBeginEditing_) {
        editor_.setText({});
    }
    if (selectsAll_) {
        editor_.selectAll();
    }
    setNeedsDisplay();
    UIKeyboard::shared().attach(*this);
    if (UITextFieldDelegate* delegate = delegate_.get()) {
        delegate->textFieldDidBeginEditing(*this);
    }
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    return true;
}

bool UITextField::resignFirstResponder()
{
    if (!editing_) {
        return UIView::resignFirstResponder();
    }
    // The delegate is asked before anything changes; on a no, the field stays first responder with
    // its keyboard and marked text.
    if (UITextFieldDelegate* delegate = delegate_.get();
        delegate != nullptr && !delegate->textFieldShouldEndEditing(*this)) {
        return false;
    }
    if (!UIView::resignFirstResponder()) {
        return false;
    }
    editing_ = false;
    // Marked text is provisional and not yet part of the text; what was not inserted by now is
    // dropped.
    editor_.setMarkedText({});
    editor_.moveCaret(0);
    setNeedsDisplay();
    UIKeyboard::shared().detach(*this);
    if (UITextFieldDelegate* delegate = delegate_.get()) {
        delegate->textFieldDidEndEditing(*this);
    }
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    return true;
}

// A field taken out of its window while edited stops editing without being asked.
void UITextField::didMoveToWindow()
{
    if (!editing_ || window() != nullptr) {
        return;
    }
    // The closing steps of resignFirstResponder without its questions. The delegate hears that
    // editing ended, but no EditingDidEnd event is sent.
    editing_ = false;
    editor_.setMarkedText({});
    UIKeyboard::shared().detach(*this);
    if (UITextFieldDelegate* delegate = delegate_.get()) {
        delegate->textFieldDidEndEditing(*this);
    }
}

void UITextField::endTracking(const UITouch& touch)
{
    UIControl::endTracking(touch);
    if (!isTouchInside()) {
        return;
    }
    const Point point = touch.locationInView(this);
    const Rect clear = clearButtonRect();
    // Only x is compared, with 6 to spare on both sides, so the button can be hit over the field's
    // full height. In a field 200 wide it spans 175 to 194, and touches from 169 on clear the
    // text. Such a touch does not start editing.
    if (showsClearButton() && point.x >= clear.x - 6 && point.x <= clear.maxX() + 6) {
        clearTapped();
        return;
    }
    becomeFirstResponder();
}

void UITextField::insertText(const std::string& text)
{
    if (!editing_) {
        return;
    }
    // Return arrives as a text of exactly one newline and is never inserted by this path; a
    // newline inside a longer text is treated as ordinary text.
    if (text == "\n") {
        returnPressed();
        return;
    }
    // The final text takes the place of the marked text, so that goes first; otherwise both would
    // be drawn.
    editor_.setMarkedText({});
    replace(editor_.rangeForTyping(), text);
}

void UITextField::deleteBackward()
{
    if (!editing_) {
        return;
    }
    const NSRange range = editor_.rangeForDelete();
    // An empty range means there is nothing to delete; the delegate is then not asked and no
    // change is reported.
    if (range.length > 0) {
        replace(range, {});
    }
}

// Marked text bypasses the delegate and the change events, as the text proper has not changed; it
// is just drawn at the caret.
void UITextField::setMarkedText(const std::string& text)
{
    if (editing_) {
        editor_.setMarkedText(text);
        setNeedsDisplay();
    }
}

void UITextField::moveCaret(int characters)
{
    if (editing_) {
        editor_.moveCaret(characters);
        setNeedsDisplay();
    }
}

// The one way in for typed and deleted text. The delegate sees the range and the replacement while
// the old text is still in place; a no leaves the editor as it was.
void UITextField::replace(NSRange range, const std::string& replacement)
{
    if (UITextFieldDelegate* delegate = delegate_.get(); delegate != nullptr &&
        !delegate->textFieldShouldChangeCharactersInRange(*this, range, replacement)) {
        return;
    }
    editor_.replace(range, replacement);
    textChanged();
}

void UITextField::textChanged()
{
    setNeedsDisplay();
    sendActionsForControlEvents(UIControlEventEditingChanged);
    NotificationCenter::defaultCenter().post(UITextFieldTextDidChangeNotification, this);
}

// The delegate decides what return does (give up the keyboard, move to the next field); a yes
// also tells the targets of editing-did-end-on-exit.
void UITextField::returnPressed()
{
    // The delegate may let go of the field while answering, and the actions below still use it, so
    // this reference holds it until the method ends.
    const auto keep = weak_from_this().lock();
    UITextFieldDelegate* delegate = delegate_.get();
    // With no delegate the answer is yes. Editing does not end here in either case; that is left
    // to the delegate or the targets.
    if (delegate == nullptr || delegate->textFieldShouldReturn(*this)) {
        sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
    }
}

void UITextField::clearTapped()
{
    if (UITextFieldDelegate* delegate = delegate_.get();
        delegate != nullptr && !delegate->textFieldShouldClear(*this)) {
        return;
    }
    editor_.setText({});
    textChanged();
}

bool UITextField::showsClearButton() const
{
    // Empty text has nothing to clear, so the button stays away even in mode Always.
    if (text().empty()) {
        return false;
    }
    switch (clearButtonMode_) {
    case UITextFieldViewMode::Never: return false;
    case UITextFieldViewMode::WhileEditing: return editing_;
    case UITextFieldViewMode::UnlessEditing: return !editing_;
    case UITextFieldViewMode::Always: return true;
    }
    return false;
}

Rect UITextField::clearButtonRect() const
{
    if (!showsClearButton()) {
        return {};
    }
    const Rect& b = bounds();
    // Stands 6 from the right edge and centred in height: a field of 200 by 31 gives x 175, y 6
    // and side 19.
    return {b.maxX() - kClearButtonSize - 6, b.y + (b.height - kClearButtonSize) / 2,
        kClearButtonSize, kClearButtonSize};
}

std::string UITextField::shownText() const
{
    if (!secure_) {
        return text();
    }
    std::string dots;
    // One dot per character, not per byte, so that a three-byte character does not show as three
    // dots.
    for (size_t i = characterCount(text()); i > 0; --i) {
        dots += kSecureDot;
    }
    return dots;
}

Rect UITextField::textRect() const
{
    const Rect& b = bounds();
    const double inset = borderStyle_ == UITextBorderStyle::RoundedRect ? 8
        : borderStyle_ == UITextBorderStyle::None                       ? 0
                                                                        : 3;
    // The button takes 6 + 19 = 25 at the right, and 4 more keep the text off it. A rounded field
    // 200 wide leaves 200 - 8 - 29 = 163 for text with the button and 184 without.
    const double right = showsClearButton() ? kClearButtonSize + 10 : inset;
    return {b.x + inset, b.y, std::max(0.0, b.width - inset - right), b.height};
}

void UITextField::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    // drawBorder and drawCaret use the current context without a test of their own, so they rely
    // on this one.
    if (context == nullptr) {
        return;
    }
    drawBorder(rect);
    const Rect area = textRect();
    const double lineHeight = font_.metrics().lineHeight;
    const double top = area.y + (area.height - lineHeight) / 2;
    const std::string shown = shownText();
    const std::string& marked = editor_.markedText();
    // The clip keeps text that is too wide off the border and the clear button. Both branches
    // below must restore the state, since the button is painted later and lies outside this area.
    context->saveGState();
    context->clipToRect(area);
    if (shown.empty() && marked.empty()) {
        // While editing, the placeholder stands a caret's width right so that the caret at the
        // text's start covers none of its first glyph.
        const double caretRoom = editing_ ? kCaretWidth : 0;
        context->setFillColor(kPlaceholderColor);
        context->drawText(placeholder_,
            {area.x + caretRoom, top, std::max(0.0, area.width - caretRoom), lineHeight}, font_,
            alignment_, LineBreakMode::TailTruncation);
        if (editing_) {
            drawCaret({area.x, top, area.width, lineHeight}, {});
        }
        context->restoreGState();
    } else {
        // The text before the caret decides where the caret and the marked text go; a text
        // wider than the field scrolls so the caret stays in sight.
        const std::string before = secure_
            ? shown.substr(
                  0, characterCount(editor_.textBeforeCaret()) * std::string(kSecureDot).size())
            : editor_.textBeforeCaret();
        const std::string line = before + marked + shown.substr(before.size());
        const double width = textWidth(line, font_);
        double x = alignment_ == TextAlignment::Center ? area.x + (area.width - width) / 2
            : alignment_ == TextAlignment::Right       ? area.maxX() - width
                                                       : area.x;
        const double caretX = x + textWidth(before + marked, font_);
        // Moves the line left until the caret has its 2 units inside the area. With an area from 8
        // to 171 and the caret at the end of a text 200 wide, caretX is 208, which is 39 past 169,
        // so x goes from 8 to -31.
        if (caretX > area.maxX() - 2) {
            x -= caretX - (area.maxX() - 2);
        }
        x = width > area.width ? std::min(x, area.x) : x;
        context->setFillColor(textColor_);
        // Drawn with left alignment because x already contains the field's own alignment and the
        // scrolling.
        context->drawText(
            line, {x, top, width + 1, lineHeight}, font_, TextAlignment::Left, LineBreakMode::Clip);
        if (!marked.empty()) {
            // The line under the marked text starts where the text before the caret ends and is as
            // long as the marked text.
            const double from = x + textWidth(before, font_);
            context->setStrokeColor(textColor_);
            context->setLineWidth(1);
            context->beginPath();
            context->moveTo({from, top + lineHeight});
            context->addLineTo({from + textWidth(marked, font_), top + lineHeight});
            context->strokePath();
        }
        if (editing_) {
            const NSRange selected = editor_.selection();
            // A selection is tinted in place of a caret; a secure field draws the caret in either
            // case.
            if (selected.length > 0 && !secure_) {
                context->setFillColor({0.26f, 0.42f, 0.95f, 0.25f});
                context->fillRect({x, top, width, lineHeight});
            } else {
                drawCaret({x, top, area.width, lineHeight}, before + marked);
            }
        }
        context->restoreGState();
    }
    // Painted after the clip is lifted, as textRect leaves the button's place out of the text
    // area.
    if (showsClearButton()) {
        const Rect button = clearButtonRect();
        const Point c{button.x + button.width / 2, button.y + button.height / 2};
        context->beginPath();
        context->addArc(c, button.width / 2, 0, 2 * std::numbers::pi, false);
        context->setFillColor(kClearButtonColor);
        context->fillPath();
        context->setStrokeColor(UIColor::white());
        context->setLineWidth(2);
        context->beginPath();
        context->moveTo({c.x - 4, c.y - 4});
        context->addLineTo({c.x + 4, c.y + 4});
        context->moveTo({c.x + 4, c.y - 4});
        context->addLineTo({c.x - 4, c.y + 4});
        context->strokePath();
    }
}

void UITextField::drawCaret(const Rect& line, const std::string& before) const
{
    GraphicsContext& context = *GraphicsContext::current();
    // The caret stands after the given text, measured from the line's left end; empty text puts it
    // at the start. Rounding keeps its edges on whole units so it stays sharp.
    const double x = line.x + textWidth(before, font_);
    context.setFillColor(kCaretColor);
    context.fillRect({std::round(x), line.y, kCaretWidth, line.height});
}

void UITextField::drawBorder(const Rect& rect) const
{
    GraphicsContext& context = *GraphicsContext::current();
    switch (borderStyle_) {
    case UITextBorderStyle::None: return;
    case UITextBorderStyle::Line:
        context.setStrokeColor(UIColor::black());
        context.setLineWidth(1);
        // The half-unit inset keeps a stroke 1 wide inside the rectangle: at a width of 200 it
        // runs along 0.5 and 199.5 and covers the outermost unit on each side.
        context.strokeRect({rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1});
        return;
    case UITextBorderStyle::Bezel:
        context.setFillColor(UIColor::white());
        context.fillRect(rect);
        context.setStrokeColor(kBorderColor);
        context.setLineWidth(1);
        context.strokeRect({rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1});
        return;
    case UITextBorderStyle::RoundedRect:
        context.beginPath();
        context.addRoundedRect(
            {rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1}, kRoundedRadius);
        context.setFillColor(UIColor::white());
        context.fillPath();
        // The path is built a second time for the border, which is stroked after the fill so that
        // the white does not cover its inner half.
        context.beginPath();
        context.addRoundedRect(
            {rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1}, kRoundedRadius);
        context.setStrokeColor(kBorderColor);
        context.setLineWidth(1);
        context.strokePath();
        return;
    }
}
