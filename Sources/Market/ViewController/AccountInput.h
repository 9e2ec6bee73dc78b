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

// A mobile number is 11 digits: a shorter run of digits (an empty text included) is too short,
// anything else is the wrong format.
std::optional<std::string> mobileRefusal(std::string_view number);

// A verification code is 6 digits; its value, leading zeros dropped. None for any other text.
std::optional<int32_t> verificationCode(std::string_view text);

}  // namespace AccountInput
