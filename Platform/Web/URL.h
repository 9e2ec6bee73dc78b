#pragma once

#include <optional>
#include <string>
#include <string_view>

// Web addresses as the page view handles them: escaped, resolved against the page they appear
// on, and sorted by whether the view may load them at all.
namespace URL {

// Bytes outside printable ASCII, spaces and the characters an address cannot hold as they are
// ("<>\"{}|\\^`") become %XX of their UTF-8 bytes; everything else, '%' included, stays, so an
// already escaped address is left as it was.
std::string percentEscaped(std::string_view address);

// The absolute address of `reference` on a page at `base`; nullopt when either is malformed.
std::optional<std::string> resolve(const std::string& base, std::string_view reference);

// The scheme in lowercase ("http"), empty when the text has none.
std::string scheme(std::string_view address);

// Only web pages and the empty page load; everything else (file:, data:, javascript:, ...)
// is refused before any byte is read.
bool isLoadable(std::string_view address);
bool isBlankPage(std::string_view address);

// The address as a log line may show it: without its query and fragment, which may carry who
// the user is (a signed page) or what the user typed.
std::string forLog(std::string_view address);

}  // namespace URL
