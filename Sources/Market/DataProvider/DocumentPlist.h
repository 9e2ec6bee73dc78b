#pragma once

#include "Foundation/PlistValue.h"

#include <optional>
#include <string>

// The property-list files the program keeps in the documents folder, by file name: the one way
// they are read and written. A missing file is no file, and the caller uses its defaults. A file
// that is there but cannot be used (unreadable, truncated, corrupt, of another kind of root, or
// refused by the caller's check) is damaged: it is moved aside (DamagedFile) and the log says
// where, before the caller's defaults can be written over it. A write replaces the whole file
// atomically, so a crash never leaves half a file behind; a failed write is logged with the path
// and announced, so the user can be told that nothing is being kept.
class DocumentPlist {
public:
    // Whether a stored value is whole enough to use.
    using WholeCheck = bool (*)(const PlistValue& value);
    // Posted for every write that fails; its user info holds the file's "path".
    static constexpr const char* kNotSavedNotification = "kDocumentNotSavedNotification";

    static std::optional<PlistValue> read(
        const std::string& name, PlistValue::Type root, WholeCheck isWhole = nullptr);
    // Logs the failure text, when given, beside the path when the write fails.
    static bool write(const std::string& name, const PlistValue& value, const char* failureText);
};
