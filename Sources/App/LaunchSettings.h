#pragma once

#include "App/LaunchOptions.h"

#include <string>

// The command line's folders and files and the configuration, put in place for this run before
// anything else runs. A value the run cannot work with is refused: the reason names the value and where
// it came from (a flag, the environment, config.plist), so that a user can mend it.
namespace LaunchSettings {
// Sets the documents and resources folders, makes the documents folder (the one given, else the
// default) and the screenshots folder when missing, loads the configuration and checks every
// value of it (ConfigRules), and reads the address book given. Empty when the run can start,
// else the reason it cannot.
std::string apply(const LaunchOptions& options);
}  // namespace LaunchSettings
