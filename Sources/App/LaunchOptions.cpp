#include "App/LaunchOptions.h"

#include "Foundation/Config.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <limits>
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

// The options whose value is a number within limits.
struct NumberOption {
    std::string_view name;
    double LaunchOptions::*field;
    double least;
    double most;
    std::string_view wrong;  // the error for a value that is no such number
};
constexpr NumberOption kNumberOptions[] = {
    {"seconds", &LaunchOptions::seconds, 0, std::numeric_limits<double>::max(),
        "--seconds takes a number of seconds"},
    {"scale", &LaunchOptions::scale, 1, 8, "--scale takes a number from 1 to 8"},
};

template <typename Option, size_t N>
const Option* findOption(const Option (&options)[N], const std::string& name)
{
    const auto found = std::ranges::find(options, name, &Option::name);
    return found == std::end(options) ? nullptr : found;
}

// Whether the whole text is a finite number within the option's limits; it is then stored.
bool readNumber(LaunchOptions& options, const NumberOption& option, const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value < option.least ||
        value > option.most) {
        return false;
    }
    options.*option.field = value;
    return true;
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
        const TextOption* text = findOption(kTextOptions, name);
        const NumberOption* number = findOption(kNumberOptions, name);
        if (text == nullptr && number == nullptr && !isConfigFlag(name)) {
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
        } else if (number != nullptr) {
            if (!readNumber(options, *number, value))
                options.error = number->wrong;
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
        "  --scale N           window pixels a point, 1 to 8 (default: from the display's dots\n"
        "                      an inch); the window can be resized afterwards\n"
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
