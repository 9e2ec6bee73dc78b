/*
 * Checks form text without keeping any state: two functions return a refusal message or nothing,
 * the third a parsed code or nothing. Login fields are measured in bytes, numbers and codes in
 * UTF-16 units.
 */
#include "Market/ViewController/AccountInput.h"

#include "Foundation/TextCoding.h"

namespace AccountInput {
namespace {

// The login request's name and password fields hold 63 bytes and their terminator.
constexpr std::size_t kLoginFieldRoom = 63;
constexpr std::size_t kMobileLength = 11;
constexpr std::size_t kCodeLength = 6;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::string> loginRefusal(std::string_view name, std::string_view password)
{
    if (name.empty() || password.empty())
        return "输入格式不正确";
    if (name.size() > kLoginFieldRoom || password.size() > kLoginFieldRoom)
        return "用户名或密码过长";
    return std::nullopt;
}

std::optional<std::string> mobileRefusal(std::string_view number)
{
    const std::size_t length = TextCoding::utf16Length(number);
    // The sign test wins over the length: "12#" is a wrong format, not a number that is too short.
    if (number.find_first_of(",#*+") != std::string_view::npos || length > kMobileLength)
        return "\n输入格式不正确\n请输入11位数字手机号码";
    if (length < kMobileLength)
        return "\n手机号码不足11位";
    return std::nullopt;
}

std::optional<int32_t> verificationCode(std::string_view text)
{
    if (text.empty() || TextCoding::utf16Length(text) > kCodeLength)
        return std::nullopt;
    int32_t value = 0;
    // Stops at the first non-digit: "12a4" gives 12. With at most 6 digits the value stays within
    // 999999, so int32_t cannot overflow.
    for (std::size_t i = 0; i < text.size() && isDigit(text[i]); ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace AccountInput
