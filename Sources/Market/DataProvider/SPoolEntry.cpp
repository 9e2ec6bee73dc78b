/*
 * Unpacks the entry time into texts, each call overwriting the string its earlier reference points
 * to.
 */
#include "Market/DataProvider/SPoolEntry.h"

#include <cstdio>

namespace {

std::string twoDigits(uint32_t value)
{
    char text[4];
    // The widest field passed here has six bits, at most 63, so two digits and the terminator fit.
    std::snprintf(text, sizeof text, "%02u", value);
    return text;
}

}  // namespace

const std::string& SPoolEntry::getDateString()
{
    return strDate = std::to_string(year()) + twoDigits(month()) + twoDigits(day());
}

const std::string& SPoolEntry::getTimeString()
{
    return strTime = std::to_string(hour()) + twoDigits(minute());
}

const std::string& SPoolEntry::getInPoolTimeString()
{
    return strinpooltime = twoDigits(month()) + "/" + twoDigits(day()) + " " + twoDigits(hour()) +
        ":" + twoDigits(minute());
}
