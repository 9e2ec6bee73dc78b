#pragma once

#include "Graphics/TextStyle.h"
#include "UIKit/EditableText.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIKeyInput.h"
#include "UIKit/UITextFieldDelegate.h"
#include "UIKit/WeakDelegate.h"

#include <string>

inline constexpr const char* UITextFieldTextDidChangeNotification =
    "UITextFieldTextDidChangeNotification";

// The numbers are the ones screens set.
enum class UITextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
enum class UITextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

// One line of editable text. A tap makes it the first responder (when its delegate agrees),
// which brings up the keyboard of its keyboard type; typing asks the delegate about each change
// and sends editing-changed. A secure field draws a dot per character and never draws its text,
// so the text reaches neither a recording nor a picture.
class UITextField : public UIControl, public UIKeyInput {
public:
    explicit UITextField(const Rect& frame = {});
    ~UITextField() override;

    const std::string& text() const { return editor_.text(); }
    // Replaces the text without asking the delegate (as code setting it does).
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    UITextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(UITextBorderStyle style);
    UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(UITextFieldViewMode mode);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    UIKeyboardType keyboardType() const override { return keyboardType_; }
    void setKeyboardType(UIKeyboardType type) { keyboardType_ = type; }
    UIReturnKeyType returnKeyType() const override { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type) { returnKeyType_ = type; }
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }
    // Whether beginning to edit selects the whole text, so the first key typed replaces it.
    bool selectsAllOnBeginEditing() const { return selectsAll_; }
    void setSelectsAllOnBeginEditing(bool selects) { selectsAll_ = selects; }
    UITextFieldDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UITextFieldDelegate* delegate) { delegate_.set(delegate); }

    bool isEditing() const { return editing_; }
    NSRange selectedRange() const { return editor_.selection(); }
    const std::string& markedText() const { return editor_.markedText(); }
    // Where the clear button sits, in bounds coordinates; empty while it is not shown.
    Rect clearButtonRect() const;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void setMarkedText(const std::string& text) override;
    void moveCaret(int characters) override;

    void didMoveToWindow() override;
    void drawRect(const Rect& rect) override;

protected:
    void endTracking(const UITouch& touch) override;

private:
    void replace(NSRange range, const std::string& replacement);
    void returnPressed();
    void clearTapped();
    void textChanged();
    bool showsClearButton() const;
    std::string shownText() const;
    Rect textRect() const;
    void drawBorder(const Rect& rect) const;
    void drawCaret(const Rect& area, const std::string& before) const;

    EditableText editor_;
    std::string placeholder_;
    UIFont font_ = UIFont::named("Helvetica", 12);
    UIColor textColor_ = UIColor::black();
    TextAlignment alignment_ = TextAlignment::Left;
    UITextBorderStyle borderStyle_ = UITextBorderStyle::None;
    UITextFieldViewMode clearButtonMode_ = UITextFieldViewMode::Never;
    UIKeyboardType keyboardType_ = UIKeyboardType::Default;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::Default;
    WeakDelegate<UITextFieldDelegate> delegate_;
    bool secure_ = false;
    bool clearsOnBeginEditing_ = false;
    bool selectsAll_ = false;
    bool editing_ = false;
};
