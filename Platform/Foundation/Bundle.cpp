#include "Foundation/Bundle.h"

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
