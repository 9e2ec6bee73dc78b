#pragma once

#include "Foundation/PlistValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Three integer settings (update interval, connection mode, server mode) kept in a dictionary
// file of the documents folder, read when the object is made and written only when asked. The
// settings the program runs on live in user.plist; this object keeps its own file.
class SystemConfig {
public:
    static SystemConfig& Instance();
    // Tests start from a fresh object over their own documents folder.
    static void destroyInstance();

    int32_t getUpdateTime() const { return read(kUpdateIntervalKey); }
    void setUpdateTime(int32_t value) { write(kUpdateIntervalKey, value); }
    int32_t getConnMode() const { return read(kConnectModeKey); }
    void setConnMode(int32_t value) { write(kConnectModeKey, value); }
    int32_t getSvrMode() const { return read(kServerModeKey); }
    void setSvrMode(int32_t value) { write(kServerModeKey, value); }

    // None when the file was missing or held no dictionary: getters answer 0, setters do nothing.
    const std::optional<PlistValue>& settingDict() const { return settingDict_; }
    void setSettingDict(std::optional<PlistValue> dict) { settingDict_ = std::move(dict); }

    void loadLocalSet() {}
    // Writes the dictionary (when there is one); false when the write fails.
    bool saveLoaclSet() const;
    static std::string getFilePath(const std::string& name);
    // The text before the first zero, at most `length` bytes of it.
    static std::string readString(const char* text, int length);

    static constexpr const char* kFileName = "ORV_Setting.plist";

private:
    static constexpr const char* kUpdateIntervalKey = "updateintervalkey";
    static constexpr const char* kConnectModeKey = "connectMode";
    static constexpr const char* kServerModeKey = "serverMode";

    SystemConfig();
    int32_t read(const char* key) const;
    void write(const char* key, int32_t value);

    std::optional<PlistValue> settingDict_;
};
