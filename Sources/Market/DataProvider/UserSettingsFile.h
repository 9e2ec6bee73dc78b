#pragma once

#include "Encryption/Des/DESEncryption.h"
#include "Foundation/PlistValue.h"

#include <optional>
#include <string>
#include <vector>

// user.plist: the account, the device id, the refresh intervals of timers 1 to 4 and the user's
// settings, one dictionary that every writer loads whole, changes and writes back atomically.
// The file may hold the account's enciphered password and is created readable by its owner only.
class UserSettingsFile {
public:
    static constexpr const char* fileName = "user.plist";

    // Every key with its default value; verNo is the given application version.
    static PlistValue defaults(const std::string& version);
    // The stored dictionary; nullopt when there is none or it cannot be read (logged).
    static std::optional<PlistValue> read();
    // The stored dictionary, or the defaults in place of a missing or damaged one, for a writer
    // that sets some keys and writes the whole file back.
    static PlistValue readOrDefaults(const std::string& version);
    // Gives every key that is missing, or holds a value of another kind than its default, the
    // default of the given version (numbers and booleans are one kind, as they read as each
    // other; the password may be data or, in its older form, text). Answers what was mended,
    // "KEY (missing)" or "KEY (of another kind)", in the keys' order.
    static std::vector<std::string> mend(PlistValue& settings, const std::string& version);
    // Logs the failure text when the write fails.
    static bool write(const PlistValue& settings, const char* failureText);

    // The deciphered Pwd under the configured key; nullopt when there is none or it gives no
    // valid text.
    static std::optional<StoredPassword> storedPassword(const PlistValue& settings);
    // Leaves no password in the dictionary: Pwd becomes the empty text of a new file.
    static void forgetPassword(PlistValue& settings);
    // The login screen's two switches, kept in memory by the engine.
    static void setLoginSwitches(PlistValue& settings, bool saveUserName, bool autoLogin);

    // "Timer1" to "Timer4" for timer index 0 to 3.
    static std::string timerKey(int index);
    // An interval as stored: the shortest decimal of the float (15.1, not 15.100000381...),
    // which reads back as the same float.
    static double storedInterval(float seconds);
};
