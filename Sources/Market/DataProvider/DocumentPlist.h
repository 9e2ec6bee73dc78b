#pragma once

#include "Foundation/PlistValue.h"

#include <optional>
#include <string>

// The property-list files the engine keeps in the documents folder, by file name. A read gives
// the file's value only when its root is of the kind asked for: a missing, truncated, corrupt or
// differently typed file is no file (logged unless it is simply missing), so the caller falls
// back to its defaults. A write replaces the whole file atomically, so a crash never leaves half
// a file behind.
class DocumentPlist {
public:
    static std::optional<PlistValue> read(const std::string& name, PlistValue::Type root);
    // Logs the failure text, when given, beside the file layer's own line when the write fails.
    static bool write(const std::string& name, const PlistValue& value, const char* failureText);
};
