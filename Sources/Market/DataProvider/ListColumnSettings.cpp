/*
 * Converts list columns between three parallel plist arrays and a vector of records. Reading
 * checks all three arrays before building anything, so a list is taken whole or not at all, and
 * the caller that must have columns falls back to the built-in table. Writing only changes the
 * dictionary in memory; a separate save puts it in the file.
 */
#include "Market/DataProvider/ListColumnSettings.h"

#include "Foundation/Log.h"
#include "Market/DataProvider/DocumentPlist.h"

#include <algorithm>

namespace {

struct DefaultColumn {
    const char* name;
    int32_t sort;
};
// The order here is the order of the default columns. A sort of -1 marks a column whose header
// does not sort.
constexpr DefaultColumn kDefaultColumns[] = {
    {"最新", 4},
    {"涨幅", 1},
    {"涨跌", -1},
    {"昨收", -1},
    {"成交量", 2},
    {"成交额", 3},
    {"最高", -1},
    {"最低", -1},
    {"振幅", 22},
    {"涨速", 25},
    {"换手", 21},
    {"量比", 20},
    {"委比", 26},
    {"市盈", 23},
    {"市净", 24},
};

// False when the value is no array, true for an empty one. So three empty arrays read as a valid
// list without columns, not as a damaged one.
bool allOf(const PlistValue& value, bool (PlistValue::*kind)() const)
{
    const PlistValue::Array* items = value.array();
    return items && std::all_of(items->begin(), items->end(), [kind](const PlistValue& item) {
        return (item.*kind)();
    });
}

}  // namespace

std::optional<std::vector<ListColumnSetting>> ListColumnSettings::read(
    const PlistValue& settings, std::string_view list)
{
    const std::string prefix(list);
    const PlistValue& names = settings[prefix + "Name"];
    const PlistValue& shown = settings[prefix + "DspType"];
    const PlistValue& sorts = settings[prefix + "Sort"];
    // The kind checks stand first because they also prove that each array exists; the size
    // comparisons after them dereference the pointers unchecked.
    if (!allOf(names, &PlistValue::isString) || !allOf(shown, &PlistValue::isNumber) ||
        !allOf(sorts, &PlistValue::isNumber) || names.array()->size() != shown.array()->size() ||
        names.array()->size() != sorts.array()->size())
        return std::nullopt;
    std::vector<ListColumnSetting> columns;
    for (size_t i = 0; i < names.array()->size(); ++i) {
        columns.push_back({(*names.array())[i].stringValue(), (*shown.array())[i].intValue() != 0,
            int32_t((*sorts.array())[i].intValue())});
    }
    return columns;
}

std::vector<ListColumnSetting> ListColumnSettings::columnsOf(
    const PlistValue::Dict& settings, std::string_view list)
{
    if (std::optional<std::vector<ListColumnSetting>> columns = read(PlistValue(settings), list))
        return std::move(*columns);
    // The view need not end in a null byte, so its length is passed along with its pointer.
    hylog("FieldSettings.plist: the %.*s columns are damaged; defaults used", int(list.size()),
        list.data());
    return defaults();
}

std::vector<ListColumnSetting> ListColumnSettings::defaults()
{
    std::vector<ListColumnSetting> columns;
    for (const DefaultColumn& column : kDefaultColumns)
        columns.push_back({column.name, true, column.sort});
    return columns;
}

void ListColumnSettings::write(PlistValue::Dict& settings, std::string_view list,
    const std::vector<ListColumnSetting>& columns)
{
    PlistValue::Array names, shown, sorts;
    for (const ListColumnSetting& column : columns) {
        names.emplace_back(column.name);
        // Stored as a number because the reader rejects any other kind here; it takes every
        // nonzero value as shown.
        shown.emplace_back(column.shown ? 1 : 0);
        sorts.emplace_back(column.sort);
    }
    const std::string prefix(list);
    // Just this list's three keys are replaced; those of other lists in the same dictionary stay.
    settings[prefix + "Name"] = PlistValue(std::move(names));
    settings[prefix + "DspType"] = PlistValue(std::move(shown));
    settings[prefix + "Sort"] = PlistValue(std::move(sorts));
}

void ListColumnSettings::save(const PlistValue::Dict& settings)
{
    DocumentPlist::write(kFileName, PlistValue(settings), "--保存字段设置失败--");
}

PlistValue ListColumnSettings::defaultSettings()
{
    PlistValue::Dict settings;
    for (const char* list : kLists)
        write(settings, list, defaults());
    return PlistValue(std::move(settings));
}
