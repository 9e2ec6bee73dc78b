#pragma once

#include <optional>
#include <string>

// Sets the system HTTP proxy (http_proxy; HTTP_PROXY removed) for the life of the object, or
// removes both for nullptr, and puts back what was there before.
class ScopedProxyEnvironment {
public:
    explicit ScopedProxyEnvironment(const char* url);
    ~ScopedProxyEnvironment();
    ScopedProxyEnvironment(const ScopedProxyEnvironment&) = delete;
    ScopedProxyEnvironment& operator=(const ScopedProxyEnvironment&) = delete;

private:
    std::optional<std::string> lower_;
    std::optional<std::string> upper_;
};
