#pragma once

#include <string>

// The numbers are the ones screens set.
enum class UIKeyboardType {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

enum class UIReturnKeyType {
    Default = 0,
    Go,
    Google,
    Join,
    Next,
    Route,
    Search,
    Send,
    Yahoo,
    Done,
    EmergencyCall
};

// A view that takes typed text when it is its window's first responder: the on-screen
// keyboard and the host's physical keyboard both type through it.
class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;

    virtual UIKeyboardType keyboardType() const = 0;
    virtual UIReturnKeyType returnKeyType() const = 0;
    // A typed text; "\n" is the return key.
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    // Text an input method is still composing, shown at the caret and not yet part of the
    // text; empty when the composition ends.
    virtual void setMarkedText(const std::string& text) = 0;
    // Moves the caret by characters (arrow keys), ending any selection.
    virtual void moveCaret(int characters) = 0;
};
