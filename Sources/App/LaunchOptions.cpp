#include "App/LaunchOptions.h"

#include "Foundation/Config.h"

#include <cmath>
#include <cstdlib>

namespace {

bool isConfigFlag(const std::string& name)
{
    for (const std::string& key : Config::keys()) {
        if (Config::flagName(key) == name)
            return true;
    }
    return false;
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
        if (i + 1 >= args.size()) {
            options.error = arg + " needs a value";
            return options;
        }
        const std::string& value = args[++i];
        if (name == "documents") {
            options.documentsDir = value;
        } else if (name == "resources") {
            options.resourcesDir = value;
        } else if (name == "screenshots") {
            options.screenshotDir = value;
        } else if (name == "contacts") {
            options.contactsFile = value;
        } else if (name == "seconds") {
            char* end = nullptr;
            options.seconds = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end != '\0' || !std::isfinite(options.seconds) ||
                options.seconds < 0)
                options.error = "--seconds takes a number of seconds";
        } else if (isConfigFlag(name)) {
            options.config[name] = value;
        } else {
            options.error = "unknown option: " + arg;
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
        "  --headless          draw into images instead of a window (also when $DISPLAY is unset)\n"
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
