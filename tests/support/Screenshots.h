#pragma once

#include "Host/HeadlessHost.h"

#include <cstdlib>
#include <string>

// Saves a picture of the screen for a person to look at when HONGYUE_TEST_SCREENSHOTS names a
// folder; otherwise does nothing, so test runs leave no files behind.
inline void saveScreenshotForReview(const std::string& name)
{
    const char* folder = std::getenv("HONGYUE_TEST_SCREENSHOTS");
    if (folder != nullptr && *folder != '\0') {
        HeadlessHost(folder).saveScreenshot(name);
    }
}
