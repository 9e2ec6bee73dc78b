/*
 * Escapes, resolves and classifies web addresses as plain strings, with libcurl's URL parser doing
 * the resolving. Resolving escapes the reference first but does not decide whether the result may
 * load; that is a separate check on the scheme.
 */
#include "Web/URL.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <memory>

namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

bool needsEscape(unsigned char c)
{
    // The range test comes first because strchr would match a zero byte against the string's
    // terminator.
    return c <= 0x20 || c >= 0x7F || std::strchr("<>\"{}|\\^`", c) != nullptr;
}

}  // namespace

namespace URL {

std::string percentEscaped(std::string_view address)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(address.size());
    for (const char ch : address) {
        // Unsigned, so that bytes from 0x80 up give valid table indexes: 0xC3 becomes "%C3" from
        // entries 12 and 3.
        const auto c = static_cast<unsigned char>(ch);
        if (!needsEscape(c)) {
            escaped += ch;
            continue;
        }
        escaped += '%';
        escaped += kHex[c >> 4];
        escaped += kHex[c & 0x0F];
    }
    return escaped;
}

std::optional<std::string> resolve(const std::string& base, std::string_view reference)
{
    UrlHandle handle(curl_url());
    if (!handle)
        return std::nullopt;
    if (!base.empty() && curl_url_set(handle.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    const std::string escaped = percentEscaped(reference);
    // With a base set, a relative reference is resolved against it.
    if (curl_url_set(handle.get(), CURLUPART_URL, escaped.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK)
        return std::nullopt;
    char* text = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_URL, &text, 0) != CURLUE_OK || text == nullptr)
        return std::nullopt;
    // Copied before the release, since libcurl allocated the text and it must go back through
    // curl_free.
    std::string resolved(text);
    curl_free(text);
    return resolved;
}

std::string scheme(std::string_view address)
{
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string name;
    for (const char ch : address.substr(0, colon)) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && ch != '+' && ch != '-' && ch != '.')
            return {};
        name += char(std::tolower(c));
    }
    // The first character exists, since a colon at position 0 was turned away above; it must be a
    // letter.
    return std::isalpha(static_cast<unsigned char>(name[0])) ? name : std::string();
}

bool isBlankPage(std::string_view address)
{
    return address == "about:blank";
}

bool isLoadable(std::string_view address)
{
    const std::string name = scheme(address);
    return name == "http" || name == "https" || isBlankPage(address);
}

std::string forLog(std::string_view address)
{
    // Without either mark the search gives npos and the whole address is kept.
    return std::string(address.substr(0, address.find_first_of("?#")));
}

}  // namespace URL
