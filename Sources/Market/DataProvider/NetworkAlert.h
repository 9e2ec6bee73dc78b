#pragma once

#include <string>

// The network tip as the engine keeps it until the platform's alert view takes its place: a
// titled message with one button, shown or not. The user's closing of it reaches the engine's
// alertView handler.
class NetworkAlert {
public:
    NetworkAlert(std::string title, std::string message, std::string button)
        : title_(std::move(title)), message_(std::move(message)), button_(std::move(button))
    {
    }

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::string& buttonTitleAtIndex(int) const { return button_; }
    bool isVisible() const { return visible_; }

    void setTitle(std::string title) { title_ = std::move(title); }
    void setMessage(std::string message) { message_ = std::move(message); }
    void show() { visible_ = true; }
    void dismissWithClickedButtonIndex(int, bool) { visible_ = false; }

private:
    std::string title_;
    std::string message_;
    std::string button_;
    bool visible_ = false;
};
