#pragma once

#include <string>

// Addresses of the phone's own services: "tel:" (a call) and "sms:" (a text message).
bool isPhoneServiceURL(const std::string& url);

// Headless: every address the application opens goes to the outbox.
bool recordOpenedURL(const std::string& url);

// Window: a call or a message is shown in a sheet for the person to confirm, and recorded in the
// outbox when confirmed (a desktop cannot place it); web addresses go to the desktop's opener.
bool openFromDesktop(const std::string& url);
