#pragma once

#include "UIKit/MFMessageComposeViewController.h"

#include <string>

class UIViewController;

// Text messages a screen sends through the device's composer, presented over that screen: a web
// page's link prepares the recipient and the text.
class TextMessages final : public MFMessageComposeViewControllerDelegate {
public:
    explicit TextMessages(UIViewController& screen)
        : screen_(screen)
    {
    }

    // Opens the composer with the recipient and the text (false, with the user told, on a
    // device that cannot send text); a sent message closes the screen.
    bool sendSMS(const std::string& phone, const std::string& content);
    void messageComposeViewControllerDidFinishWithResult(
        MFMessageComposeViewController& composer, MessageComposeResult result) override;

private:
    UIViewController& screen_;
};
