#pragma once

#include "Graphics/Geometry.h"
#include "UIKit/UIKeyInput.h"

#include <string>
#include <vector>

// What a key of the on-screen keyboard does.
enum class UIKeyAction {
    Type,
    Shift,
    Delete,
    Return,
    Space,
    ShowLetters,
    ShowNumbers,
    ShowSymbols
};

struct UIKey {
    UIKey(std::string label, UIKeyAction action = UIKeyAction::Type, double weight = 1)
        : label(std::move(label))
        , action(action)
        , weight(weight)
    {
    }

    std::string label;
    UIKeyAction action = UIKeyAction::Type;
    // Share of its row's width.
    double weight = 1;
    // Filled in by the layout: where the key sits in the keyboard's bounds.
    Rect frame;
};

// The pages of keys a keyboard type offers: letters, digits and punctuation, more symbols, and
// the digit pads.
enum class UIKeyboardPage { Letters, Numbers, Symbols, NumberPad, PhonePad };

// The keys of one page laid out in rows across a keyboard of the size; letters come in upper
// case while shifted, and the return key is titled after the return key type.
std::vector<UIKey> layoutKeyboardPage(
    UIKeyboardPage page, Size size, bool shifted, UIReturnKeyType returnKey);
// The page a keyboard type opens on.
UIKeyboardPage firstPageFor(UIKeyboardType type);
