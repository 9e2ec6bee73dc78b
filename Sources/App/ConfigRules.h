#pragma once

#include "Foundation/Config.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What each configuration value may be: one row a key, read by the help text (`--help`) and by
// the check before a run starts, so what the help promises is what is checked.
struct ConfigRule {
    const char* key;             // the config.plist key; the flag and variable follow from it
    std::string_view valueForm;  // the form of the value in the help: "N", "HOST[:PORT]"
    std::string_view meaning;    // what it is, in the help
    bool (*accepts)(const std::vector<std::string>& values);
    std::string_view remedy;  // what to give instead, in the message about a wrong value
};

namespace ConfigRules {
// Every configuration key's rule, in the order of the help.
std::span<const ConfigRule> all();
// Empty when every value in effect is of its key's type and keeps its rule; else one line
// naming the first wrong value, where it came from and what to give instead.
std::string firstProblem(const Config& config);
}  // namespace ConfigRules
