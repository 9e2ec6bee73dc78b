/*
 * Answers for the application's identity: version and build date are macros fixed at compile time,
 * and a build lacking either stops at the #error lines, while display name and icon file are
 * looked up in Info.plist, which is read again at each call.
 */
#include "Foundation/Bundle.h"

#include "Foundation/Paths.h"
#include "Foundation/PlistValue.h"

#ifndef HONGYUE_BUNDLE_VERSION
#error "HONGYUE_BUNDLE_VERSION must name the application's version"
#endif
#ifndef HONGYUE_BUILD_DATE
#error "HONGYUE_BUILD_DATE must name the day of the build"
#endif

std::string Bundle::version()
{
    return HONGYUE_BUNDLE_VERSION;
}

std::string Bundle::buildDate()
{
    return HONGYUE_BUILD_DATE;
}

namespace {

// A missing or unreadable list is logged by the reader and names nothing.
std::string infoString(const std::string& key)
{
    const std::optional<PlistValue> info = PlistValue::readFile(Paths::resourcePath("Info.plist"));
    return info ? (*info)[key].stringValue() : std::string();
}

}  // namespace

std::string Bundle::displayName()
{
    return infoString("CFBundleDisplayName");
}

std::string Bundle::iconFile()
{
    return infoString("CFBundleIconFile");
}
