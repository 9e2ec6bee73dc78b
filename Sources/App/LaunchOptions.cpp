/*
 * Turns the command line into a LaunchOptions and builds the help text that explains it. Small
 * tables pair an option's name with the field it fills, so the parser looks names up instead of
 * branching on each; a name in none of them may still be a configuration flag, whose value is kept
 * as text. Parsing stops at the first mistake and leaves its message in the error field. The help
 * joins this program's own flags with the rows of ConfigRules.
 */
#include "App/LaunchOptions.h"

#include "App/ConfigRules.h"
#include "Foundation/Config.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// The options that are on when named and take no value.
struct SwitchOption {
    std::string_view name;
    // A pointer to member: the row names the field, and the parser applies it to the LaunchOptions
    // it is filling.
    bool LaunchOptions::*field;
};
constexpr SwitchOption kSwitchOptions[] = {
    {"help", &LaunchOptions::help},
    {"headless", &LaunchOptions::headless},
    {"verbose", &LaunchOptions::verbose},
    {"outbox", &LaunchOptions::outbox},
};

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
    // The least is the smallest number above 0: a run of no time would be a run without end.
    {"seconds", &LaunchOptions::seconds, std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(),
        "--seconds takes a number of seconds above 0 (without it the run goes on until closed)"},
    {"scale", &LaunchOptions::scale, 1, 8, "--scale takes a number from 1 to 8"},
};

// One line of the usage: the flag, the form of its value and what it is.
struct FlagHelp {
    std::string_view flag;
    std::string_view value;
    std::string_view meaning;
};
// Read by the help only, not by the parser: a new option needs a row here and one in the switch,
// text or number table. Rows appear in the help in this order.
constexpr FlagHelp kOwnFlagHelp[] = {
    {"documents", "DIR",
        "the folder of the user's files, made when missing (default "
        "$XDG_DATA_HOME/hongyue/Documents, else ~/.local/share/hongyue/Documents)"},
    {"resources", "DIR",
        "images, bundle lists, config.plist and fonts.conf (default: Resources/ beside the "
        "program)"},
    {"headless", "",
        "draw into images instead of a window (also when $DISPLAY is unset or cannot be opened)"},
    {"scale", "N", "window pixels a point, 1 to 8, fractions allowed (default: from the display)"},
    {"seconds", "N",
        "stop after N seconds, above 0, fractions allowed (default: run until closed)"},
    {"verbose", "", "add the trace lines to the log: each connection attempt, sends and receipts"},
    {"screenshots", "DIR",
        "where a headless run saves startup-progress.png and startup-done.png, made when missing"},
    {"outbox", "",
        "append the calls, messages and addresses handed to the phone to outbox.jsonl in the "
        "documents folder"},
    {"contacts", "FILE", "the address book to pick friends from, a vCard file (default: none)"},
    {"help", "", "print this text and exit"},
};
bool isConfigFlag(std::string_view name)
{
    return std::ranges::any_of(
        Config::keys(), [&](const std::string& key) { return Config::flagName(key) == name; });
}

template <typename Option, size_t N>
const Option* findOption(const Option (&options)[N], std::string_view name)
{
    const auto found = std::ranges::find(options, name, &Option::name);
    // For an array, find returns a plain pointer; its end becomes null, so callers can test the
    // result directly.
    return found == std::end(options) ? nullptr : found;
}

// Whether the whole text is a finite number within the option's limits; it is then stored.
bool readNumber(LaunchOptions& options, const NumberOption& option, const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The first test catches text with no number at all, the second a tail such as "5s". strtod
    // also reads "inf" and "nan", and turns "1e999" into infinity; isfinite refuses them. NaN must
    // be caught there, because it would pass both limit comparisons.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value < option.least ||
        value > option.most) {
        return false;
    }
    options.*option.field = value;
    return true;
}

// "  --flag VALUE", then the meaning from its column on (two blanks further when the flag reaches
// it), each appended in place.
void appendHelpLine(
    std::string& text, std::string_view flag, std::string_view value, std::string_view meaning)
{
    constexpr size_t kMeaningColumn = 34;
    constexpr size_t kLeastGap = 2;
    const size_t lineStart = text.size();
    text.append("  --").append(flag);
    if (!value.empty())
        text.append(" ").append(value);
    const size_t width = text.size() - lineStart;
    // "  --scale N" is 11 wide, so 23 blanks bring the meaning to column 34. From a width of 33
    // on, two blanks are used instead, which also keeps the unsigned subtraction from wrapping.
    text.append(width + kLeastGap > kMeaningColumn ? kLeastGap : kMeaningColumn - width, ' ');
    text.append(meaning).append("\n");
}

}  // namespace

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args)
{
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h") {
            options.help = true;
            continue;
        }
        if (!arg.starts_with("--")) {
            options.error = "unexpected argument: " + arg;
            return options;
        }
        // "--name value" or "--name=value".
        const size_t equals = arg.find('=');
        // For "--scale=2" the equals sign is at 7, so 5 characters from position 2 give "scale".
        // Without one, npos as the count takes the rest.
        const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
        // Cut at the first equals sign, so a value may contain more of them. "--documents=" gives
        // an empty value, which is not the same as none.
        const std::optional<std::string> attached = equals == std::string::npos
            ? std::nullopt
            : std::optional<std::string>(arg.substr(equals + 1));
        const std::string flag = "--" + name;
        // Switches are settled before a value is looked for, so the argument after one is never
        // swallowed.
        if (const SwitchOption* on = findOption(kSwitchOptions, name)) {
            if (attached) {
                options.error = flag + " takes no value";
                return options;
            }
            options.*on->field = true;
            continue;
        }
        const TextOption* text = findOption(kTextOptions, name);
        const NumberOption* number = findOption(kNumberOptions, name);
        if (text == nullptr && number == nullptr && !isConfigFlag(name)) {
            options.error = "unknown option: " + flag;
            return options;
        }
        // A flag where the value should be means the value was left out: "--documents
        // --headless" must not make a folder named "--headless".
        const bool separateValue =
            !attached && i + 1 < args.size() && !args[i + 1].starts_with("--");
        // A value that itself starts with "--" can only be given joined by "=". A single dash is
        // no flag here: "--seconds -5" takes -5 as the value and fails on the limits.
        if (!attached && !separateValue) {
            options.error = flag + " needs a value";
            return options;
        }
        // The increment steps over the value, so the loop does not read it again as an argument.
        const std::string& value = attached ? *attached : args[++i];
        if (text != nullptr) {
            // An empty text would look the same as an option not given, since the fields start out
            // empty.
            if (value.empty())
                options.error = flag + " needs a value";
            options.*text->field = value;
        } else if (number != nullptr) {
            if (!readNumber(options, *number, value))
                options.error = number->wrong;
        } else {
            // Kept under the flag's name and not judged here; ConfigRules::firstProblem checks the
            // values in effect later. A flag given twice keeps its last value.
            options.config[name] = value;
        }
        if (!options.error.empty())
            return options;
    }
    return options;
}

// Walks the same two tables in the same order as usage, so both name the same flags.
std::vector<std::string> LaunchOptions::flags()
{
    std::vector<std::string> names;
    for (const FlagHelp& help : kOwnFlagHelp)
        names.push_back("--" + std::string(help.flag));
    for (const ConfigRule& rule : ConfigRules::all())
        names.push_back("--" + Config::flagName(rule.key));
    return names;
}

std::string LaunchOptions::usage()
{
    std::string text = "usage: hongyue [options]; a value follows its flag (--flag VALUE) or is "
                       "joined to it (--flag=VALUE)\n";
    for (const FlagHelp& help : kOwnFlagHelp)
        appendHelpLine(text, help.flag, help.value, help.meaning);
    text += "configuration (a flag beats HONGYUE_* in the environment, which beats config.plist; "
            "lists are comma-separated):\n";
    for (const ConfigRule& rule : ConfigRules::all())
        appendHelpLine(text, Config::flagName(rule.key), rule.valueForm, rule.meaning);
    return text;
}
