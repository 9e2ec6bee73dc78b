/*
 * Decides whether the configuration values can be used and words the message about the first that
 * cannot. Small predicates judge the form of a single text; templates lift them to the list of
 * values that a rule receives; the table ties a key to its predicate, its help text and its
 * remedy. The check walks that table in order, looking at a key's type before its values. Form is
 * all that is judged: no host is looked up here.
 */
#include "App/ConfigRules.h"

#include "Foundation/TextCoding.h"
#include "Socket/ServerInfo.h"
#include "Socket/ServerInfoList.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int kMaxPort = 65535;
constexpr std::size_t kSaltCharacters = 14;
constexpr std::size_t kCipherKeyCharacters = 10;
constexpr std::size_t kAboutPageLines = 2;
// The help and the messages below spell these out.
static_assert(kMaxServerInfo == 24);

// Explicit ranges rather than std::isalnum, which depends on the locale and is undefined for
// negative char values.
bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isControl(char c)
{
    // Without the cast, the bytes of non-ASCII UTF-8 text would be negative where char is signed,
    // and would count as control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool isPort(std::string_view text)
{
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The end check refuses "80x", where parsing stops at the x; a number too big for int comes
    // back as an error, and 70000 parses but fails the range.
    return error == std::errc() && end == text.data() + text.size() && port >= 1 &&
        port <= kMaxPort;
}

// A host name or an IPv4 address (the connections are IPv4 only).
bool isHost(std::string_view text)
{
    return !text.empty() && text.size() <= kMaxServerAddressLength &&
        std::ranges::all_of(text,
            [](char c) { return isAsciiLetterOrDigit(c) || c == '.' || c == '-' || c == '_'; });
}

bool isHostAndPort(std::string_view text)
{
    // Split at the last colon: "a:b:80" leaves "a:b" as the host, which isHost refuses because of
    // its colon. "host:" fails too, as an empty port is no number.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return isHost(text);
    return isHost(text.substr(0, colon)) && isPort(text.substr(colon + 1));
}

bool isWebAddress(std::string_view text)
{
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (!text.starts_with(scheme))
            continue;
        const std::string_view rest = text.substr(scheme.size());
        return isHostAndPort(rest.substr(0, rest.find_first_of("/?#"))) &&
            std::ranges::none_of(rest, [](char c) { return c == ' ' || isControl(c); });
    }
    return false;
}

bool isTelephoneNumber(std::string_view text)
{
    // At least one digit is required, so "+-" alone is refused.
    return std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; }) &&
        std::ranges::all_of(
            text, [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+'; });
}

// Characters of UTF-8 text: every byte but a continuation byte starts one.
std::size_t characterCount(std::string_view text)
{
    return std::size_t(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool isSalt(std::string_view text)
{
    // Counted in characters, not bytes, so a salt with non-ASCII letters is longer than 14 bytes.
    // Their UTF-8 bytes are all 0x80 or above and pass isControl.
    return characterCount(text) == kSaltCharacters && std::ranges::none_of(text, isControl);
}

bool isCipherKey(std::string_view text)
{
    // Bytes are counted here, and each must be ASCII, so bytes and characters agree. The blank is
    // allowed.
    return text.size() == kCipherKeyCharacters && std::ranges::all_of(text, [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && !isControl(c);
    });
}

// A line with something to read: not blank, no control characters.
bool isLine(std::string_view text)
{
    return std::ranges::any_of(text, [](char c) { return c != ' '; }) &&
        std::ranges::none_of(text, isControl);
}

// The predicate is a template argument, so one<isPort> is a plain function that fits the accepts
// pointer of ConfigRule. An empty list fails, as do two values.
template <bool (*accepts)(std::string_view)> bool one(const std::vector<std::string>& values)
{
    return values.size() == 1 && accepts(values.front());
}

// True for an empty list, so the portal and store hosts may be left empty. A rule that needs
// values must check the count itself, as the two below do.
template <bool (*accepts)(std::string_view)> bool each(const std::vector<std::string>& values)
{
    return std::ranges::all_of(values, [](const std::string& value) { return accepts(value); });
}

bool schedulingServers(const std::vector<std::string>& values)
{
    // Plain hosts without ports: the scheduling port is a key of its own.
    return !values.empty() && values.size() <= std::size_t(kMaxServerInfo) && each<isHost>(values);
}

bool aboutPageLines(const std::vector<std::string>& values)
{
    return values.size() == kAboutPageLines && each<isLine>(values);
}

constexpr std::string_view kHostRemedy =
    "a host name or IPv4 address, alone or with :PORT (1 to 65535)";
constexpr std::string_view kHostsRemedy =
    "host names or IPv4 addresses, each alone or with :PORT (1 to 65535)";

// The order of the rows is both the order of the help and the order of checking, so it decides
// which of several wrong values is reported. A key in Config::keys() without a row here would be
// accepted on the command line, yet be neither explained by the usage nor checked by firstProblem.
constexpr ConfigRule kRules[] = {
    {Config::SchedulingServers, "A,B,...",
        "the scheduling servers that hand out the quote servers: host names or addresses, 1 to "
        "24, tried in turn",
        schedulingServers, "1 to 24 host names or IPv4 addresses, separated by commas"},
    {Config::SchedulingPort, "N", "the scheduling servers' TCP port, 1 to 65535", one<isPort>,
        "a whole number from 1 to 65535"},
    {Config::NewsHost, "HOST[:PORT]", "the host of the news pages", one<isHostAndPort>,
        kHostRemedy},
    {Config::CommunityHost, "HOST[:PORT]", "the host of the community pages", one<isHostAndPort>,
        kHostRemedy},
    {Config::PaymentHost, "HOST[:PORT]", "the host of the payment pages", one<isHostAndPort>,
        kHostRemedy},
    {Config::PortalHosts, "H,H,...", "hosts whose root pages open in the system browser",
        each<isHostAndPort>, kHostsRemedy},
    {Config::StoreHosts, "H,H,...", "hosts whose store links open in the system browser",
        each<isHostAndPort>, kHostsRemedy},
    {Config::PageSignSalt, "TEXT", "the salt of signed page addresses, 14 characters", one<isSalt>,
        "14 characters"},
    {Config::PasswordCipherKey, "TEXT", "the key of the stored password, 10 ASCII characters",
        one<isCipherKey>, "10 printable ASCII characters"},
    {Config::ServiceTelephone, "NUMBER", "the customer-service telephone number",
        one<isTelephoneNumber>, "a telephone number: digits, - and +"},
    {Config::CooperationTelephone, "NUMBER", "the cooperation hotline on the about page",
        one<isTelephoneNumber>, "a telephone number: digits, - and +"},
    {Config::DownloadPage, "URL", "the download page on the about page", one<isWebAddress>,
        "an http:// or https:// address without blanks"},
    {Config::HomePage, "URL", "the home page on the about page", one<isWebAddress>,
        "an http:// or https:// address without blanks"},
    {Config::PostalAddress, "LINE,LINE", "the postal address on the about page, two lines",
        aboutPageLines, "two lines, neither blank"},
    {Config::RightsNotice, "LINE,LINE", "the rights notice on the about page, two lines",
        aboutPageLines, "two lines, neither blank"},
};

std::string_view formName(Config::Form form)
{
    switch (form) {
    case Config::Form::Number: return "an integer";
    case Config::Form::List: return "an array of strings";
    case Config::Form::Text: break;
    }
    return "a string";
}

// "SchedulingPort" -> "the scheduling port"
std::string spokenName(const char* key)
{
    std::string name = "the " + Config::flagName(key);
    std::ranges::replace(name, '-', ' ');
    return name;
}

}  // namespace

namespace ConfigRules {

std::span<const ConfigRule> all()
{
    return kRules;
}

std::string firstProblem(const Config& config)
{
    for (const ConfigRule& rule : kRules) {
        const std::string give = ": give " + std::string(rule.remedy);
        // The type comes first: a value of the wrong type is reported as such and never reaches
        // the predicate.
        if (const std::string found = config.mistyped(rule.key); !found.empty()) {
            return spokenName(rule.key) + " (" + config.origin(rule.key) + ") is " + found +
                ", not " + std::string(formName(Config::form(rule.key))) + give;
        }
        const std::vector<std::string> values = config.list(rule.key);
        if (!rule.accepts(values)) {
            // The values are joined again with commas, the way a list is written on the command
            // line. A port of 70000 gives: the scheduling port "70000" (from its origin) cannot be
            // used: give a whole number from 1 to 65535.
            return spokenName(rule.key) + " \"" + TextCoding::joined(values, ",") + "\" (from " +
                config.origin(rule.key) + ") cannot be used" + give;
        }
    }
    return {};
}

}  // namespace ConfigRules
