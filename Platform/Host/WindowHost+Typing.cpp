/*
 * Connects the desktop keyboard to whichever view has the focus and takes text. The window host
 * offers each SDL event to type first and treats it as a command or touch only when type returns
 * false. After the events of a frame, followTextFocus compares the focused field and its place
 * with what it last told SDL, and starts, moves or stops text input to match.
 */
#include "Host/WindowHost.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "UIKit/UIApplication.h"
#include "UIKit/UIKeyInput.h"
#include "UIKit/UIWindow.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

UIKeyInput* keyInput(UIWindow& window)
{
    return dynamic_cast<UIKeyInput*>(window.firstResponder());
}

// The views that take text, in the order of the tree (depth first, back to front).
void collectFields(UIView& view, std::vector<UIView*>& fields)
{
    // A hidden or disabled view rules out everything beneath it, so Tab cannot land on a field
    // inside it.
    if (view.isHidden() || !view.isUserInteractionEnabled()) {
        return;
    }
    if (dynamic_cast<UIKeyInput*>(&view) != nullptr && view.canBecomeFirstResponder()) {
        fields.push_back(&view);
    }
    for (const auto& sub : view.subviews()) {
        collectFields(*sub, fields);
    }
}

// Tab moves to the next field of the window, round to the first.
void focusNextField(UIWindow& window)
{
    std::vector<UIView*> fields;
    collectFields(window, fields);
    if (fields.empty()) {
        return;
    }
    // Stays 0 when the focus is on none of the fields. With three fields and the last focused, (2
    // + 1) % 3 gives 0, the first again.
    size_t next = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == window.firstResponder()) {
            next = (i + 1) % fields.size();
        }
    }
    fields[next]->becomeFirstResponder();
}

void paste(UIKeyInput& input)
{
    char* clipboard = SDL_GetClipboardText();
    if (clipboard == nullptr) {
        return;
    }
    // Copied first, because the buffer is SDL's to free and is gone after the next line.
    std::string text(clipboard);
    SDL_free(clipboard);
    // One line only: a pasted line break would act as the return key.
    if (const size_t end = text.find_first_of("\r\n"); end != std::string::npos) {
        // "12\n34" pastes as "12"; text that starts with a line break becomes empty and inserts
        // nothing.
        text.resize(end);
    }
    if (!text.empty()) {
        input.insertText(text);
    }
}

}  // namespace

void WindowHost::followTextFocus()
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    UIView* field =
        window != nullptr && keyInput(*window) != nullptr ? window->firstResponder() : nullptr;
    const Rect place = field != nullptr
        ? viewport_.toWindow(field->convertRect(field->bounds(), nullptr))
        : Rect{};
    // The place is compared as well as the field, so a field that scrolls or a window that is
    // resized moves the input box too. The field is held weakly: once destroyed it locks to null,
    // and the remembered place, differing from the empty one, still lets text input be stopped.
    if (field == typingInto_.lock().get() && place == typingRect_) {
        return;
    }
    typingInto_ = field != nullptr ? field->weak_from_this() : std::weak_ptr<UIView>();
    typingRect_ = place;
    if (field == nullptr) {
        SDL_StopTextInput();
        return;
    }
    SDL_Rect box{int(std::lround(place.x)), int(std::lround(place.y)),
        int(std::lround(place.width)), int(std::lround(place.height))};
    SDL_SetTextInputRect(&box);
    SDL_StartTextInput();
}

bool WindowHost::type(const SDL_Event& event)
{
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    UIKeyInput* input = window != nullptr ? keyInput(*window) : nullptr;
    if (input == nullptr) {
        // With no field focused the event is left to the host, where R turns the screen.
        return false;
    }
    switch (event.type) {
    case SDL_TEXTINPUT:
        // The unfinished composition is cleared before the finished text goes in, so the two never
        // stand side by side.
        input->setMarkedText({});
        input->insertText(event.text.text);
        return true;
    case SDL_TEXTEDITING: input->setMarkedText(event.edit.text); return true;
    case SDL_KEYDOWN: break;
    default: return false;
    }
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE: input->deleteBackward(); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: input->insertText("\n"); return true;
    case SDLK_TAB: focusNextField(*window); return true;
    case SDLK_LEFT: input->moveCaret(-1); return true;
    case SDLK_RIGHT: input->moveCaret(1); return true;
    case SDLK_v:
        // A plain V inserts nothing here; its letter comes with the text input event.
        if ((event.key.keysym.mod & KMOD_CTRL) != 0) {
            paste(*input);
        }
        return true;
    default:
        // Printable keys arrive again as text input; nothing else may act on them meanwhile.
        return true;
    }
}
