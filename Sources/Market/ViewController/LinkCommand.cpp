/*
 * Reads commands, codes, messages and hosts out of link addresses and builds the signed user
 * query, keeping no state between calls. Most parsers answer with an empty optional when the
 * address does not fit, while convertMarkURL returns an address without the marker unchanged. The
 * functions build on each other: chartCode on textAfter, textMessage on percentDecoded, and the
 * host checks on webAuthority, where isRootOfHost looks at the path only after isOnHost has
 * accepted the address.
 */
#include "Market/ViewController/LinkCommand.h"

#include "Foundation/TextCoding.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace LinkCommand {

namespace {

constexpr std::string_view kPhoneMark = "phone=";
constexpr std::string_view kContentMark = "content=";

std::string lowercase(std::string_view text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // UTF-8 bytes above 127 would be where char is signed.
    std::string out(text);
    std::transform(
        out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Both letter cases are accepted: '7' gives 7, 'F' gives 15, and 'g' gives -1, which callers must
// test before combining digits.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool isPhoneNumber(std::string_view text)
{
    // The length is checked before the "+" is removed, so the sign counts towards the limit. Empty
    // text passes, because all_of holds for an empty range; textMessage relies on that to keep an
    // empty recipient.
    if (text.size() > kMaxRecipientLength)
        return false;
    if (text.starts_with('+'))
        text.remove_prefix(1);
    return std::all_of(
        text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::optional<int> numberedCommand(std::string_view address)
{
    const std::string_view path = address.substr(0, address.find('?'));
    // Three characters leave room for a slash and two digits: "a/b/12?x=1" has the tail "/12" and
    // gives 12, while "a/123" has the tail "123" without a slash and gives none. The min keeps the
    // subtraction from wrapping on a path shorter than three.
    const std::string_view tail = path.substr(path.size() - std::min<std::size_t>(3, path.size()));
    const std::size_t slash = tail.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = tail.substr(slash + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // "/07" or "/+7" is no command: the number must be written as the table writes it.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
        digits[0] == '0')
        return std::nullopt;
    return number;
}

std::string convertMarkURL(std::string_view address, std::string_view mark)
{
    const std::size_t at = address.find(mark);
    if (at == std::string_view::npos)
        return std::string(address);
    std::string_view rest = address.substr(at + mark.size());
    // The search starts behind the marker, so the scheme of the outer address is never taken for
    // the embedded page.
    const std::size_t whole = rest.find("http://");
    if (whole != std::string_view::npos)
        return std::string(rest.substr(whole));
    if (rest.starts_with('.'))
        rest.remove_prefix(1);
    // The joining slash stands in for one that went with the marker: "/l=1024&" cut from
    // "doc/l=1024&news/1.html" leaves "doc" and "news/1.html". One dot right after the marker is
    // dropped above.
    return std::string(address.substr(0, at)) + "/" + std::string(rest);
}

std::optional<std::string> textAfter(std::string_view address, std::string_view mark)
{
    const std::size_t at = address.find(mark);
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::string(address.substr(at + mark.size()));
}

std::optional<std::string> chartCode(std::string_view address, std::string_view mark)
{
    std::optional<std::string> code = textAfter(address, mark);
    if (!code || code->empty() || code->size() > kMaxCodeBytes)
        return std::nullopt;
    return code;
}

std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: "%41" passes with i at 0 and size 3, "%4" fails with size 2.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += char(high * 16 + low);
        // Together with the loop's own increment this passes the three characters of the escape.
        i += 2;
    }
    // Validity is judged on the whole result, since one UTF-8 character may be spread over several
    // escapes.
    if (!TextCoding::isValidUtf8(out))
        return std::nullopt;
    return out;
}

std::optional<TextMessage> textMessage(std::string_view address)
{
    const std::size_t content = address.find(kContentMark);
    if (content == std::string_view::npos)
        return std::nullopt;
    const std::size_t phone = address.find(kPhoneMark);
    std::string_view recipient;
    if (phone != std::string_view::npos) {
        // In "phone=123&content=hi" the number starts at 6 and "content=" at 10, so 10 - 1 - 6 = 3
        // characters are taken. In "phone=content=" both are 6, and without the check below the
        // length would wrap around.
        const std::size_t from = phone + kPhoneMark.size();
        // The character before "content=" (normally "&") belongs to neither field.
        if (from + 1 > content)
            return std::nullopt;
        recipient = address.substr(from, content - 1 - from);
    }
    std::optional<std::string> decodedRecipient = percentDecoded(recipient);
    std::optional<std::string> decodedContent =
        percentDecoded(address.substr(content + kContentMark.size()));
    // The number is tested after decoding, so a "+" written as "%2B" is accepted and the length
    // limit applies to the decoded text.
    if (!decodedRecipient || !decodedContent || !isPhoneNumber(*decodedRecipient))
        return std::nullopt;
    return TextMessage{std::move(*decodedRecipient), std::move(*decodedContent)};
}

std::string md5(std::string_view text)
{
    return TextCoding::md5Hex(text.substr(0, text.find('\0')));
}

std::string signedQuery(const SignedUser& user, std::string_view salt, std::string_view date)
{
    const bool named = !user.userName.empty();
    const std::string u = named ? user.userName : "-1";
    // A mobile number without a user name is ignored. The digest covers the same u and m that the
    // query shows, "-1" included, so the two must not be chosen separately.
    const std::string m = named && !user.mobileNumber.empty() ? user.mobileNumber : "-1";
    const std::string digest = md5(u + std::string(salt) + std::string(date) + m);
    return "?u=" + u + "&m=" + m + "&p=" + digest;
}

std::string signDate(int year, int month, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d-%02d", year, month, day);
    return text;
}

std::optional<std::string> webAuthority(std::string_view address)
{
    const std::string head = lowercase(address.substr(0, 8));
    std::size_t start = 0;
    if (head.starts_with("http://"))
        start = 7;
    else if (head.starts_with("https://"))
        start = 8;
    else
        return std::nullopt;
    const std::string_view rest = address.substr(start);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // A user part ("news@elsewhere") or a backslash would let the text name one host and the
    // transfer reach another.
    if (authority.empty() || authority.find_first_of("@\\") != std::string_view::npos)
        return std::nullopt;
    return lowercase(authority);
}

bool isOnHost(std::string_view address, const std::vector<std::string>& hosts)
{
    const std::optional<std::string> authority = webAuthority(address);
    // The whole authority must match, port included: an entry without a port does not match an
    // address that writes one, and a subdomain needs its own entry. Empty entries match nothing.
    return authority && std::any_of(hosts.begin(), hosts.end(), [&](const std::string& host) {
        return !host.empty() && lowercase(host) == *authority;
    });
}

bool isRootOfHost(std::string_view address, const std::vector<std::string>& hosts)
{
    if (!isOnHost(address, hosts))
        return false;
    // isOnHost has already established an http(s) scheme, so "://" is surely found. A query or
    // fragment makes the rest differ from "/", so such an address is not the root.
    const std::size_t start = address.find("://") + 3;
    const std::size_t path = address.find_first_of("/?#", start);
    return path == std::string_view::npos || address.substr(path) == "/";
}

}  // namespace LinkCommand
