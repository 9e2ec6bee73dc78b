#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts of the link commands that the firm's pages carry in their addresses, read without
// any screen: which command an address names, the paid-page address behind a marker, the text
// message a link asks for, and the signed query that tells the community server who the user is.
namespace LinkCommand {

// The longest security code (UTF-8 bytes) a chart link may ask for.
inline constexpr std::size_t kMaxCodeBytes = 127;
// The longest recipient a message link may name.
inline constexpr std::size_t kMaxRecipientLength = 20;

// The number of a numbered command: the last three characters of the address before its
// first "?", from their first "/" on; none when they hold no "/" or the rest is no number.
// Whether a screen answers to the number is the interpreter's business.
std::optional<int> numberedCommand(std::string_view address);

// The page a paid-page link points to: the whole address that follows the marker when there is
// one, else the address with the marker taken out ("doc/l=1024&news/1.html" -> "doc/news/1.html").
std::string convertMarkURL(std::string_view address, std::string_view mark);

// The text after a marker ("@min=") to the end of the address; none without the marker.
std::optional<std::string> textAfter(std::string_view address, std::string_view mark);
// A chart link's code as the engine may ask for it: 1 to kMaxCodeBytes bytes; none otherwise.
std::optional<std::string> chartCode(std::string_view address, std::string_view mark);

struct TextMessage {
    std::string recipient;
    std::string content;
};
// The message a "/29" link asks for: "phone=" up to the character before "content=", then
// everything after "content=", both percent-decoded. None when "content=" is missing, when
// "phone=" follows it, when a field is no valid escaped UTF-8 or the recipient is not a phone
// number that fits (digits with an optional leading "+"); an empty recipient is kept.
std::optional<TextMessage> textMessage(std::string_view address);

// "%XX" escapes to bytes; none for a broken escape or a result that is not UTF-8.
std::optional<std::string> percentDecoded(std::string_view text);

// The 32 lowercase hexadecimal digits of the MD5 of the text up to its first NUL.
std::string md5(std::string_view text);

struct SignedUser {
    std::string userName;      // empty when none is stored
    std::string mobileNumber;  // empty when none is bound
};
// "?u=" user "&m=" mobile "&p=" digest, the digest the MD5 of user, salt, date and mobile
// joined; the user "-1" without a name and the mobile "-1" unless both are stored. `date` is
// year-MM-dd of today.
std::string signedQuery(const SignedUser& user, std::string_view salt, std::string_view date);
// Today's date as the signed query takes it: the year, then "-MM-dd".
std::string signDate(int year, int month, int day);

// "host[:port]" of an http(s) address in lowercase; none for any other address.
std::optional<std::string> webAuthority(std::string_view address);
// Whether the address is an http(s) page on one of the hosts ("host[:port]" each).
bool isOnHost(std::string_view address, const std::vector<std::string>& hosts);
// Whether the address is the root page of one of the hosts, with or without its final "/".
bool isRootOfHost(std::string_view address, const std::vector<std::string>& hosts);

}  // namespace LinkCommand
