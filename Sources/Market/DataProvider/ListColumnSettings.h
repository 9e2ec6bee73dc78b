#pragma once

#include "Foundation/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One column of a list as the user set it up: its name, whether it is shown, and the sort id a
// tap on its header asks for (-1: it does not sort).
struct ListColumnSetting {
    std::string name;
    bool shown = true;
    int32_t sort = -1;
    bool operator==(const ListColumnSetting&) const = default;
};

// The list-column settings (FieldSettings.plist): for each list ("rank", "sel", "history") three
// arrays read side by side, "<list>Name", "<list>DspType" (0 hides) and "<list>Sort". The one
// reader of them, so the file, the ranking's columns and the column settings screen agree on
// what a damaged list is.
namespace ListColumnSettings {

inline constexpr const char* kLists[] = {"rank", "sel", "history"};
inline constexpr const char* kFileName = "FieldSettings.plist";

// The columns of one list; none when an array is missing, holds a value of the wrong kind, or
// the three differ in length (read side by side they would run past the shorter ones).
std::optional<std::vector<ListColumnSetting>> read(
    const PlistValue& settings, std::string_view list);
// The columns of one list, or the defaults (and a log line) when the list is damaged.
std::vector<ListColumnSetting> columnsOf(const PlistValue::Dict& settings, std::string_view list);
// Replaces the list's three arrays with the columns, side by side.
void write(PlistValue::Dict& settings, std::string_view list,
    const std::vector<ListColumnSetting>& columns);
// Writes the settings whole to the file in the documents folder (a failure is logged).
void save(const PlistValue::Dict& settings);
// The fifteen columns of the first run, all shown.
std::vector<ListColumnSetting> defaults();
// The settings of the first run: the defaults for every list.
PlistValue defaultSettings();

}  // namespace ListColumnSettings
