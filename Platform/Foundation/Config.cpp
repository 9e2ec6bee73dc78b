#include "Foundation/Config.h"

#include "Foundation/FileIO.h"
#include "Foundation/Log.h"
#include "Foundation/PlistValue.h"

#include <cctype>
#include <cstdlib>

namespace {

// The built-in values: the demo's scheduling servers are the local quote server.
const std::map<std::string, std::vector<std::string>>& defaults()
{
    static const std::map<std::string, std::vector<std::string>> values = {
        {Config::SchedulingServers, {"127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.1"}},
        {Config::SchedulingPort, {"12346"}},
        {Config::NewsHost, {"127.0.0.1:12380"}},
        {Config::CommunityHost, {"127.0.0.1:12380"}},
        {Config::PaymentHost, {"127.0.0.1:12380"}},
        {Config::PortalHosts, {}},
        {Config::StoreHosts, {}},
        {Config::PageSignSalt, {"hongyue-sign14"}},
        {Config::PasswordCipherKey, {"hy#Pwd2k10"}},
        {Config::ServiceTelephone, {"400-820-0000"}},
        {Config::CooperationTelephone, {"021-6888-0000"}},
        {Config::DownloadPage, {"http://127.0.0.1:12380/download.html"}},
        {Config::HomePage, {"http://127.0.0.1:12380/"}},
        {Config::PostalAddress, {"地址：上海市浦东新区世纪大道100号", "邮编：200120"}},
        {Config::RightsNotice, {"鸿岳期货有限公司", "版权所有"}},
    };
    return values;
}

std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return items;
        start = comma + 1;
    }
}

std::vector<std::string> fromPlist(const PlistValue& value)
{
    if (const PlistValue::Array* array = value.array()) {
        std::vector<std::string> items;
        for (const PlistValue& item : *array)
            items.push_back(item.isString() ? item.stringValue() : std::to_string(item.intValue()));
        return items;
    }
    if (value.isString())
        return {value.stringValue()};
    return {std::to_string(value.intValue())};
}

// "SchedulingServers" -> {"scheduling", "servers"}
std::vector<std::string> words(const std::string& key)
{
    std::vector<std::string> parts;
    for (char c : key) {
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
    values_ = defaults();
    origins_.clear();
}

const std::vector<std::string>& Config::keys()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& entry : defaults())
            list.push_back(entry.first);
        return list;
    }();
    return names;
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

void Config::load(
    const std::string& configPlistPath, const std::map<std::string, std::string>& flags)
{
    reset();
    if (FileIO::exists(configPlistPath)) {
        const std::optional<PlistValue> file = PlistValue::readFile(configPlistPath);
        for (const std::string& key : keys()) {
            if (file && file->has(key)) {
                values_[key] = fromPlist((*file)[key]);
                origins_[key] = key + " in " + configPlistPath;
            }
        }
    }
    for (const std::string& key : keys()) {
        const std::string variable = environmentName(key);
        if (const char* value = std::getenv(variable.c_str()); value && *value) {
            values_[key] = splitList(value);
            origins_[key] = variable + " in the environment";
        }
        if (const auto flag = flags.find(flagName(key)); flag != flags.end()) {
            values_[key] = splitList(flag->second);
            origins_[key] = "--" + flag->first;
        }
    }
}

std::string Config::origin(const std::string& key) const
{
    const auto it = origins_.find(key);
    return it == origins_.end() ? "the built-in default" : it->second;
}

std::string Config::string(const std::string& key) const
{
    const auto it = values_.find(key);
    return it == values_.end() || it->second.empty() ? std::string() : it->second.front();
}

std::vector<std::string> Config::list(const std::string& key) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? std::vector<std::string>() : it->second;
}

int Config::integer(const std::string& key) const
{
    return std::atoi(string(key).c_str());
}

void Config::set(const std::string& key, std::vector<std::string> values)
{
    values_[key] = std::move(values);
}
