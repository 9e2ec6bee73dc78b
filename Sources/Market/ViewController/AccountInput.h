#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The checks of what the user types into the account forms, each with the message that refuses
// it (none when the text is accepted).
namespace AccountInput {

// The message of a refused login: an empty name or password, or one longer than the request
// field holds (it is refused whole, never cut).
std::optional<std::string> loginRefusal(std::string_view name, std::string_view password);

// A mobile number is 11 characters (UTF-16 units) without a separator or dialling
// sign (",", "#", "*", "+"): a longer text or one holding such a sign is the wrong format, a
// shorter one (an empty text included) is too short. The server judges the characters.
std::optional<std::string> mobileRefusal(std::string_view number);

// A verification code is 1 to 6 characters (UTF-16 units); its value is that of its leading digits (leading
// zeros dropped, 0 without a leading digit), which the server judges. None for an empty or
// longer text.
std::optional<int32_t> verificationCode(std::string_view text);

}  // namespace AccountInput
