/*
 * Loads, repairs and saves the settings dictionary, and reads the password kept in it. The
 * functions hold no state: a caller gets a dictionary from read or readOrDefaults, changes it in
 * memory through mend, forgetPassword or setLoginSwitches, and nothing reaches the file until
 * write is called. The table in defaults serves both as the content of a new file and as the
 * pattern mend compares against.
 */
#include "Market/DataProvider/UserSettingsFile.h"

#include "Foundation/Config.h"
#include "Market/DataProvider/DocumentPlist.h"

#include <charconv>

PlistValue UserSettingsFile::defaults(const std::string& version)
{
    return PlistValue::Dict{
        {"Phone", ""},
        {"Name", ""},
        {"Pwd", ""},
        {"DeviceID", ""},
        {"userid", 0},
        {"Timer1", storedInterval(15.1f)},
        {"Timer2", storedInterval(5.2f)},
        {"Timer3", storedInterval(15.3f)},
        {"Timer4", storedInterval(15.4f)},
        {"SuperSPool1", 1},
        {"SuperSPool2", 1},
        {"SuperSPoolNewer", 1},
        {"MsgSuperSPool", 0},
        {"UI_CRC", 0},
        {"spNewerId", 0},
        {"SaveUserName", true},
        {"AutoLogin", true},
        {"ChargeTag", false},
        {"EnableRealInfo", true},
        {"HomePageID", 3},
        {"F10Settings", 1},
        {"F10SettingAlert", true},
        {"verNo", version},
        {"DisAutoLockScreen", true},
    };
}

std::optional<PlistValue> UserSettingsFile::read()
{
    return DocumentPlist::read(fileName, PlistValue::Type::Dict);
}

namespace {

bool isOfTheDefaultsKind(
    const std::string& key, const PlistValue& stored, const PlistValue& fallback)
{
    if (fallback.isNumber())
        return stored.isNumber();
    // The default Pwd is text, so without this case a password stored as data would count as
    // another kind and be replaced by the empty default.
    if (key == "Pwd" && stored.data())
        return true;
    return stored.type() == fallback.type();
}

}  // namespace

std::vector<std::string> UserSettingsFile::mend(PlistValue& settings, const std::string& version)
{
    std::vector<std::string> mended;
    // Held in a named variable because the loop walks the dictionary inside it, which has to
    // outlive the loop.
    const PlistValue fallbacks = defaults(version);
    for (const auto& [key, fallback] : *fallbacks.dict()) {
        if (!settings.has(key))
            mended.push_back(key + " (missing)");
        else if (!isOfTheDefaultsKind(key, settings[key], fallback))
            mended.push_back(key + " (of another kind)");
        else
            continue;
        // Reached only for a missing or mismatched key; the continue above leaves good values, and
        // keys unknown to the defaults, as they are.
        settings.set(key, fallback);
    }
    return mended;
}

PlistValue UserSettingsFile::readOrDefaults(const std::string& version)
{
    std::optional<PlistValue> stored = read();
    // A stored dictionary is returned as read, without mending, so it can still lack keys.
    return stored ? std::move(*stored) : defaults(version);
}

bool UserSettingsFile::write(const PlistValue& settings, const char* failureText)
{
    return DocumentPlist::write(fileName, settings, failureText);
}

// Pwd holds the cipher bytes as data. A string is the older form (its bytes are the cipher
// text); the empty string of a new or logged-out file is no password.
std::optional<StoredPassword> UserSettingsFile::storedPassword(const PlistValue& settings)
{
    const PlistValue& value = settings["Pwd"];
    const std::string key = Config::Instance().string(Config::PasswordCipherKey);
    if (const PlistValue::Data* data = value.data())
        return readStoredPassword(*data, key);
    const std::string text = value.stringValue();
    return readStoredPassword(
        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), key);
}

void UserSettingsFile::forgetPassword(PlistValue& settings)
{
    settings.set("Pwd", "");
}

void UserSettingsFile::setLoginSwitches(PlistValue& settings, bool saveUserName, bool autoLogin)
{
    settings.set("SaveUserName", saveUserName);
    settings.set("AutoLogin", autoLogin);
    // Without a saved name the password goes too; turning off only the automatic login keeps it.
    if (!saveUserName)
        forgetPassword(settings);
}

std::string UserSettingsFile::timerKey(int index)
{
    return "Timer" + std::to_string(index + 1);
}

double UserSettingsFile::storedInterval(float seconds)
{
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, seconds);
    // Preset with the plain widened float, because from_chars leaves its target unchanged on
    // failure. Normally 5.2f is written as "5.2" and parsed to the double 5.2, where widening
    // alone would give 5.1999998.
    double value = seconds;
    std::from_chars(text, written.ptr, value);
    return value;
}
