#include "Market/DataProvider/DocumentPlist.h"

#include "Foundation/FileIO.h"
#include "Foundation/Log.h"
#include "Util/Util.h"

std::optional<PlistValue> DocumentPlist::read(const std::string& name, PlistValue::Type root)
{
    const std::string path = Util::getFilePath(name);
    if (!FileIO::exists(path))
        return std::nullopt;
    std::optional<PlistValue> value = PlistValue::readFile(path);
    if (value && value->type() != root) {
        hylog("%s does not hold the expected kind of property list; ignored", name.c_str());
        return std::nullopt;
    }
    return value;
}

bool DocumentPlist::write(const std::string& name, const PlistValue& value, const char* failureText)
{
    if (value.writeFile(Util::getFilePath(name), true))
        return true;
    if (failureText)
        hylog("%s", failureText);
    return false;
}
