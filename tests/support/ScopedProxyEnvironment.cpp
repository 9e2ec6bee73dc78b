/*
 * Records both spellings of the proxy variable on construction, before either is changed, and
 * writes them back on destruction. A variable that was not set is kept as nullopt, so it is unset
 * again and not left empty.
 */
#include "support/ScopedProxyEnvironment.h"

#include <cstdlib>

namespace {

std::optional<std::string> current(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace

ScopedProxyEnvironment::ScopedProxyEnvironment(const char* url)
    : lower_(current("http_proxy"))
    , upper_(current("HTTP_PROXY"))
{
    unsetenv("HTTP_PROXY");
    restore("http_proxy", url ? std::optional<std::string>(url) : std::nullopt);
}

ScopedProxyEnvironment::~ScopedProxyEnvironment()
{
    restore("http_proxy", lower_);
    restore("HTTP_PROXY", upper_);
}
