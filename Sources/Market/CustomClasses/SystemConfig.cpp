/*
 * Holds one lazily made object whose dictionary is read from its file once, in the constructor.
 * Setters change only the dictionary in memory, so a change is lost with the object unless
 * saveLoaclSet runs after it.
 */
#include "Market/CustomClasses/SystemConfig.h"

#include "Foundation/Log.h"
#include "Util/Util.h"

#include <cstring>

namespace {

std::unique_ptr<SystemConfig>& instance()
{
    static std::unique_ptr<SystemConfig> config;
    return config;
}

}  // namespace

SystemConfig& SystemConfig::Instance()
{
    // Made on first use and again after destroyInstance, which leaves references handed out
    // earlier dangling.
    if (!instance())
        instance().reset(new SystemConfig());
    return *instance();
}

void SystemConfig::destroyInstance()
{
    instance().reset();
}

// The file it writes is the file it reads, so what was saved is what comes back.
SystemConfig::SystemConfig()
{
    std::optional<PlistValue> stored = PlistValue::readFile(getFilePath(kFileName));
    if (stored && stored->isDict())
        settingDict_ = std::move(stored);
}

int32_t SystemConfig::read(const char* key) const
{
    return settingDict_ ? int32_t((*settingDict_)[key].intValue()) : 0;
}

void SystemConfig::write(const char* key, int32_t value)
{
    if (settingDict_)
        settingDict_->set(key, PlistValue(value));
}

bool SystemConfig::saveLoaclSet() const
{
    if (!settingDict_)
        return false;
    if (settingDict_->writeFile(getFilePath(kFileName)))
        return true;
    hylog("--保存设置到%s失败--", kFileName);
    return false;
}

std::string SystemConfig::getFilePath(const std::string& name)
{
    return Util::getFilePath(name);
}

std::string SystemConfig::readString(const char* text, int length)
{
    if (text == nullptr || length <= 0)
        return {};
    // strnlen stops at the length when it meets no zero, so the text needs no terminator: "ABCD"
    // with length 3 gives "ABC".
    return std::string(text, strnlen(text, std::size_t(length)));
}
