#pragma once

#include "Graphics/TextStyle.h"
#include "UIKit/EditableText.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIDelegate.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIKeyInput.h"
#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"

#include <string>

class UITextView;

class UITextViewDelegate : public UIDelegate {
public:
    virtual bool textViewShouldBeginEditing(UITextView&) { return true; }
    virtual void textViewDidBeginEditing(UITextView&) {}
    virtual void textViewDidEndEditing(UITextView&) {}
    virtual bool textViewShouldChangeTextInRange(UITextView&, NSRange, const std::string&)
    {
        return true;
    }
    virtual void textViewDidChange(UITextView&) {}
};

// Text of several lines, wrapped at the width. When editable a tap begins editing (return types
// a line break; the view gives up the keyboard only when told); when it holds more lines than
// fit, a vertical drag scrolls it and typing keeps the caret's line in sight.
class UITextView : public UIView, public UIKeyInput {
public:
    explicit UITextView(const Rect& frame = {});

    const std::string& text() const { return editor_.text(); }
    void setText(const std::string& text);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    // Each line's place between the insets; the caret follows its line.
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    UIKeyboardType keyboardType() const override { return keyboardType_; }
    void setKeyboardType(UIKeyboardType type) { keyboardType_ = type; }
    UIReturnKeyType returnKeyType() const override { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type) { returnKeyType_ = type; }
    UITextViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UITextViewDelegate* delegate) { delegate_.set(delegate); }

    bool isEditing() const { return editing_; }
    // How far the text is scrolled up, and the height of all of it.
    double contentOffset() const { return offset_; }
    double contentHeight() const;

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void setMarkedText(const std::string& text) override;
    void moveCaret(int characters) override;

    void didMoveToWindow() override;
    void drawRect(const Rect& rect) override;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet&, const UIEvent&) override {}

private:
    void replace(NSRange range, const std::string& replacement);
    void endEditing();
    void scrollTo(double offset);
    void scrollCaretIntoView();
    double textWidth() const;
    // From the left inset to the caret, which ends `upto`, the shown text's start.
    double caretX(const std::string& upto, const std::string& shown) const;

    EditableText editor_;
    UIFont font_ = UIFont::named("Helvetica", 12);
    UIColor textColor_ = UIColor::black();
    TextAlignment alignment_ = TextAlignment::Left;
    UIKeyboardType keyboardType_ = UIKeyboardType::Default;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::Default;
    WeakDelegate<UITextViewDelegate> delegate_;
    double offset_ = 0;
    double dragStartY_ = 0;
    double dragStartOffset_ = 0;
    bool dragged_ = false;
    bool editable_ = true;
    bool scrollEnabled_ = true;
    bool editing_ = false;
};
