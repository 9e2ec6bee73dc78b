/*
 * Resolves a file name to its path and moves one property list between disk and memory. Reading
 * goes through existence, bytes, parsing and faultOf in turn, and the first failure ends it with
 * nullopt.
 */
#include "Market/DataProvider/DocumentPlist.h"

#include "Foundation/DamagedFile.h"
#include "Foundation/FileIO.h"
#include "Foundation/Log.h"
#include "Foundation/NotificationCenter.h"
#include "Util/Util.h"

namespace {

void keepDamaged(const std::string& path, const char* fault)
{
    if (const std::optional<std::string> kept = DamagedFile::keepAside(path))
        hylog("%s %s; kept as %s, defaults used", path.c_str(), fault, kept->c_str());
    else
        hylog("%s %s; defaults used", path.c_str(), fault);
}

// Returns the first fault, or null for a usable value. The order matters: isWhole runs only on a
// value that exists and has the expected root, so a check may rely on that type.
const char* faultOf(const std::optional<PlistValue>& value, PlistValue::Type root,
    DocumentPlist::WholeCheck isWhole)
{
    if (!value)
        return "is not a property list";
    if (value->type() != root)
        return "does not hold the expected kind of property list";
    if (isWhole && !isWhole(*value))
        return "is incomplete";
    return nullptr;
}

}  // namespace

std::optional<PlistValue> DocumentPlist::read(
    const std::string& name, PlistValue::Type root, WholeCheck isWhole)
{
    const std::string path = Util::getFilePath(name);
    // Returns before keepDamaged, so a missing file is neither moved nor logged; the caller gets
    // the same nullopt as for a damaged one.
    if (!FileIO::exists(path))
        return std::nullopt;
    const std::optional<std::string> bytes = FileIO::read(path);
    if (!bytes) {
        keepDamaged(path, "cannot be read");
        return std::nullopt;
    }
    std::optional<PlistValue> value = PlistValue::parse(*bytes);
    if (const char* fault = faultOf(value, root, isWhole)) {
        keepDamaged(path, fault);
        return std::nullopt;
    }
    return value;
}

bool DocumentPlist::write(const std::string& name, const PlistValue& value, const char* failureText)
{
    const std::string path = Util::getFilePath(name);
    if (value.writeFile(path, true))
        return true;
    hylog("%s not saved", path.c_str());
    if (failureText)
        hylog("%s", failureText);
    // Posted whether or not failureText was given.
    NotificationCenter::defaultCenter().post(
        kNotSavedNotification, nullptr, PlistValue::Dict{{"path", path}});
    return false;
}
