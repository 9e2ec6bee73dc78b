#pragma once

#include <string>

// What the application knows of its own build, for the about and server-information screens,
// and what the desktop shows of it.
namespace Bundle {
// The application's version (the project version the build was configured with).
std::string version();
// The day the build was configured, "yyyy-MM-dd" (SOURCE_DATE_EPOCH fixes it for reproducible
// builds).
std::string buildDate();
// The name shown to users and the icon's picture (a file among the resources), from the
// bundle's information list, Info.plist among the resources; empty when it names none.
std::string displayName();
std::string iconFile();
}  // namespace Bundle
