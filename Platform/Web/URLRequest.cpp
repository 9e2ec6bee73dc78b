/*
 * Builds requests from plain address text, escaping it before it is stored.
 */
#include "Web/URLRequest.h"

#include "Web/URL.h"

URLRequest URLRequest::withAddress(std::string_view address, double timeoutInterval)
{
    return URLRequest{URL::percentEscaped(address), timeoutInterval};
}
