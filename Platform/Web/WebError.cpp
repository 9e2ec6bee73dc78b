/*
 * Builds load errors by kind of failure, with each factory filling in the domain its code belongs
 * to.
 */
#include "Web/WebError.h"

WebError WebError::url(URLCode code, std::string description)
{
    return WebError{kURLDomain, code, std::move(description)};
}

WebError WebError::frameLoadInterrupted(std::string description)
{
    return WebError{kFrameLoadDomain, FrameLoadInterrupted, std::move(description)};
}

WebError WebError::http(long status)
{
    return WebError{kHTTPDomain, int(status), "HTTP status " + std::to_string(status)};
}
