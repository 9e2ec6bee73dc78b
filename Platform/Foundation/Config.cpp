/*
 * Keeps a list of texts for each setting and fills it in layers, each overwriting the one before:
 * declared defaults, the property list, the environment, then the flags. The declared table rules
 * the rest: it says which keys exist, in what form each is read and in what order they are walked.
 * While loading, origins_ and mistyped_ are kept in step with values_, so a message about a
 * setting can name its source. The accessors read values_ alone, so load has to run before they
 * can answer with anything but defaults or values given to set.
 */
#include "Foundation/Config.h"

#include "Foundation/FileIO.h"
#include "Foundation/Log.h"
#include "Foundation/PlistValue.h"
#include "Foundation/TextCoding.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <variant>

namespace {

using Form = Config::Form;

// Each key's form and built-in value: the demo's scheduling servers are the local quote server.
struct Declared {
    Form form;
    std::vector<std::string> values;
};
const std::map<std::string, Declared>& declared()
{
    // Built once, at the first call. The map sorts by key, and that order carries over to keys()
    // and to the list of settings in readFile's message.
    static const std::map<std::string, Declared> keys = {
        {Config::SchedulingServers,
            {Form::List, {"127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.1"}}},
        {Config::SchedulingPort, {Form::Number, {"12346"}}},
        {Config::NewsHost, {Form::Text, {"127.0.0.1:12380"}}},
        {Config::CommunityHost, {Form::Text, {"127.0.0.1:12380"}}},
        {Config::PaymentHost, {Form::Text, {"127.0.0.1:12380"}}},
        {Config::PortalHosts, {Form::List, {}}},
        {Config::StoreHosts, {Form::List, {}}},
        {Config::PageSignSalt, {Form::Text, {"hongyue-sign14"}}},
        {Config::PasswordCipherKey, {Form::Text, {"hy#Pwd2k10"}}},
        {Config::ServiceTelephone, {Form::Text, {"400-820-0000"}}},
        {Config::CooperationTelephone, {Form::Text, {"021-6888-0000"}}},
        {Config::DownloadPage, {Form::Text, {"http://127.0.0.1:12380/download.html"}}},
        {Config::HomePage, {Form::Text, {"http://127.0.0.1:12380/"}}},
        {Config::PostalAddress,
            {Form::List, {"地址：上海市浦东新区世纪大道100号", "邮编：200120"}}},
        {Config::RightsNotice, {Form::List, {"鸿岳期货有限公司", "版权所有"}}},
    };
    return keys;
}

// A list is comma-separated; an empty text is an empty list. Any other form is the whole text.
std::vector<std::string> fromText(const std::string& text, Form form)
{
    // Text stays whole even with commas in it, and a number is stored as typed: nothing is checked
    // here, and integer() converts it when asked.
    if (form != Form::List)
        return {text};
    std::vector<std::string> items;
    // Without this an empty text would come out as a list of one empty item.
    if (text.empty())
        return items;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // On the last item comma is npos, so the length is larger than what is left and substr
        // takes the rest. "a,,b" gives "a", "" and "b"; "a," gives "a" and "".
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return items;
        start = comma + 1;
    }
}

// What a property-list value is, for the message about a value of the wrong type.
std::string describe(const PlistValue& value)
{
    switch (value.type()) {
    case PlistValue::Type::Dict: return "a dictionary";
    case PlistValue::Type::Array: return "an array";
    case PlistValue::Type::String: return "a string";
    case PlistValue::Type::Integer: return "an integer";
    case PlistValue::Type::Real: return "a real number";
    case PlistValue::Type::Boolean: return "a boolean";
    case PlistValue::Type::Data: return "data";
    case PlistValue::Type::Date: return "a date";
    case PlistValue::Type::None: break;
    }
    return "nothing";
}

// The file's value when it has the key's form, else what it is instead.
std::variant<std::vector<std::string>, std::string> fromPlist(const PlistValue& value, Form form)
{
    switch (form) {
    case Form::Text:
        if (value.isString())
            return std::vector<std::string>{value.stringValue()};
        break;
    case Form::Number:
        // Only a true integer passes: the port as a string, "12346", or as a real number is
        // reported instead. It is stored as text, like the other forms.
        if (value.type() == PlistValue::Type::Integer)
            return std::vector<std::string>{std::to_string(value.intValue())};
        break;
    case Form::List:
        const PlistValue::Array* array = value.array();
        if (array == nullptr)
            break;
        std::vector<std::string> items;
        for (const PlistValue& item : *array) {
            // One item of another type turns down the whole list, so a list is never taken in
            // part: "a" followed by 5 gives "an array holding an integer".
            if (!item.isString())
                return "an array holding " + describe(item);
            items.push_back(item.stringValue());
        }
        return items;
    }
    return describe(value);
}

// "SchedulingServers" -> {"scheduling", "servers"}
std::vector<std::string> words(const std::string& key)
{
    std::vector<std::string> parts;
    for (char c : key) {
        // Each capital opens a new word. The test for no parts yet gives a key that begins in
        // lower case a first word to append to.
        if (std::isupper(static_cast<unsigned char>(c)) || parts.empty())
            parts.emplace_back();
        parts.back() += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return parts;
}

}  // namespace

Config& Config::Instance()
{
    static Config config;
    return config;
}

Config::Config()
{
    reset();
}

void Config::reset()
{
    values_.clear();
    // With origins_ emptied below, origin() answers "the built-in default" for each of these.
    for (const auto& [key, declaration] : declared())
        values_[key] = declaration.values;
    origins_.clear();
    mistyped_.clear();
}

const std::vector<std::string>& Config::keys()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& entry : declared())
            list.push_back(entry.first);
        return list;
    }();
    return names;
}

Config::Form Config::form(const std::string& key)
{
    const auto found = declared().find(key);
    // An unknown key counts as text. readFile turns such keys away before it asks for their form.
    return found == declared().end() ? Form::Text : found->second.form;
}

std::string Config::flagName(const std::string& key)
{
    std::string name;
    for (const std::string& word : words(key))
        name += (name.empty() ? "" : "-") + word;
    return name;
}

std::string Config::environmentName(const std::string& key)
{
    std::string name = "HONGYUE";
    for (const std::string& word : words(key)) {
        name += '_';
        for (char c : word)
            name += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

std::string Config::load(
    const std::string& configPlistPath, const std::map<std::string, std::string>& flags)
{
    // Starting from the defaults keeps a second load from inheriting values of an earlier one, or
    // values given to set.
    reset();
    // A faulty file does not end the load: the variables and flags below still apply, and the
    // problem is returned after them.
    std::string problem = readFile(configPlistPath);
    // A variable or flag replaces the file's value, a mistyped one too.
    const auto replace = [this](const std::string& key, const std::string& text, std::string from) {
        values_[key] = fromText(text, form(key));
        origins_[key] = std::move(from);
        mistyped_.erase(key);
    };
    for (const std::string& key : keys()) {
        const std::string variable = environmentName(key);
        // An empty variable counts as unset, while an empty flag does replace the value and so can
        // empty a list. The flag comes second and wins: with HONGYUE_SCHEDULING_PORT=1 and the
        // flag scheduling-port at 2, the value is "2" and the origin "--scheduling-port".
        if (const char* value = std::getenv(variable.c_str()); value && *value)
            replace(key, value, variable + " in the environment");
        if (const auto flag = flags.find(flagName(key)); flag != flags.end())
            replace(key, flag->second, "--" + flag->first);
    }
    return problem;
}

std::string Config::readFile(const std::string& path)
{
    const std::optional<std::string> bytes = FileIO::readUnlogged(path);
    // A missing file is no error. This relies on errno as the failed read left it, so no other
    // call may come between the two.
    if (!bytes && errno == ENOENT)
        return {};
    const std::string mend = "; mend it, or remove it to run on the built-in settings";
    const std::string file = "the configuration file " + path;
    if (!bytes)
        return file + " cannot be read: " + std::strerror(errno) + mend;
    const std::optional<PlistValue> root = PlistValue::parse(*bytes);
    if (!root)
        return file + " is not a property list (empty, cut off or damaged)" + mend;
    const PlistValue::Dict* settings = root->dict();
    if (settings == nullptr)
        return file + " holds " + describe(*root) + ", not a dictionary of settings" + mend;
    // Every key is checked before the second loop stores anything, so one misspelt key leaves the
    // defaults untouched rather than half replaced.
    for (const auto& [key, value] : *settings) {
        if (!declared().contains(key))
            return file + " has the key \"" + key + "\", which is no setting: spell it as one of " +
                TextCoding::joined(keys(), ", ") + ", or remove it";
    }
    for (const auto& [key, value] : *settings) {
        // Set before the type is known: a mistyped value is also traced to the file, although
        // values_ still holds the default then.
        origins_[key] = key + " in " + path;
        auto read = fromPlist(value, form(key));
        // The vector alternative carries the accepted values, the string alternative the
        // description of what was found instead.
        if (auto* values = std::get_if<std::vector<std::string>>(&read))
            values_[key] = std::move(*values);
        else
            mistyped_[key] = std::get<std::string>(read);
    }
    return {};
}

std::string Config::origin(const std::string& key) const
{
    const auto it = origins_.find(key);
    return it == origins_.end() ? "the built-in default" : it->second;
}

std::string Config::mistyped(const std::string& key) const
{
    const auto it = mistyped_.find(key);
    return it == mistyped_.end() ? std::string() : it->second;
}

std::string Config::string(const std::string& key) const
{
    const auto it = values_.find(key);
    // A list gives its first item; an unknown key and an empty list both give an empty text.
    return it == values_.end() || it->second.empty() ? std::string() : it->second.front();
}

std::vector<std::string> Config::list(const std::string& key) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? std::vector<std::string>() : it->second;
}

int Config::integer(const std::string& key) const
{
    // A missing key, an empty text and a text that does not begin with a number all give 0, so a
    // caller cannot tell these from a real 0.
    return std::atoi(string(key).c_str());
}

void Config::set(const std::string& key, std::vector<std::string> values)
{
    // Only the value changes: origin() and mistyped() go on answering as before, and the key is
    // not checked against the declared ones.
    values_[key] = std::move(values);
}
