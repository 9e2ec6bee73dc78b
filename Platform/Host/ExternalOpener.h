#pragma once

#include <string>

// Hands an address to the desktop's opener (xdg-open) as its own argument, never through a
// shell, and does not wait for it. False when the opener cannot be started.
bool openExternally(const std::string& url);
