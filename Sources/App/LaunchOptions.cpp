#include "App/LaunchOptions.h"

#include "Foundation/Config.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

bool isConfigFlag(const std::string& name)
{
    for (const std::string& key : Config::keys()) {
        if (Config::flagName(key) == name)
            return true;
    }
    return false;
}

// The options whose value is kept as it is written.
struct TextOption {
    std::string_view name;
    std::string LaunchOptions::*field;
};
constexpr TextOption kTextOptions[] = {
    {"documents", &LaunchOptions::documentsDir},
    {"resources", &LaunchOptions::resourcesDir},
    {"screenshots", &LaunchOptions::screenshotDir},
    {"contacts", &LaunchOptions::contactsFile},
};
constexpr std::string_view kSecondsOption = "seconds";

const TextOption* textOption(const std::string& name)
{
    const auto found = std::ranges::find(kTextOptions, name, &TextOption::name);
    return found == std::end(kTextOptions) ? nullptr : found;
}

}  // namespace

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args)
{
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (arg == "--outbox") {
            options.outbox = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            options.error = "unexpected argument: " + arg;
            return options;
        }
        const std::string name = arg.substr(2);
        const TextOption* text = textOption(name);
        if (text == nullptr && name != kSecondsOption && !isConfigFlag(name)) {
            options.error = "unknown option: " + arg;
            return options;
        }
        if (i + 1 >= args.size()) {
            options.error = arg + " needs a value";
            return options;
        }
        const std::string& value = args[++i];
        if (text != nullptr) {
            options.*text->field = value;
        } else if (name == kSecondsOption) {
            char* end = nullptr;
            options.seconds = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end != '\0' || !std::isfinite(options.seconds) ||
                options.seconds < 0)
                options.error = "--seconds takes a number of seconds";
        } else {
            options.config[name] = value;
        }
        if (!options.error.empty())
            return options;
    }
    return options;
}

std::string LaunchOptions::usage()
{
    std::string text =
        "usage: hongyue [options]\n"
        "  --documents DIR     the user's files (default $XDG_DATA_HOME/hongyue/Documents)\n"
        "  --resources DIR     images, bundle lists and config.plist (default: beside the "
        "program)\n"
        "  --headless          draw into images instead of a window (also when $DISPLAY is unset\n"
        "                      or no window can be opened on it)\n"
        "  --seconds N         stop after N seconds\n"
        "  --verbose           also print trace lines (as HONGYUE_TRACE=1 does)\n"
        "  --screenshots DIR   where a headless run saves its screens\n"
        "  --outbox            append the calls, messages and addresses the application sends to\n"
        "                      outbox.jsonl in the documents folder\n"
        "  --contacts FILE     the address book, a vCard file (default: none)\n"
        "configuration (overrides config.plist and the HONGYUE_* environment):\n";
    for (const std::string& key : Config::keys())
        text += "  --" + Config::flagName(key) + " VALUE\n";
    return text;
}
