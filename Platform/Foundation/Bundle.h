#pragma once

#include <string>

// What the application knows of its own build, for the about and server-information screens.
namespace Bundle {
// The application's version (the project version the build was configured with).
std::string version();
// The day the build was configured, "yyyy-MM-dd" (SOURCE_DATE_EPOCH fixes it for reproducible
// builds).
std::string buildDate();
}  // namespace Bundle
