#include "Market/ViewController/AccountInput.h"

#include <algorithm>

namespace AccountInput {
namespace {

// The login request's name and password fields hold 63 bytes and their terminator.
constexpr std::size_t kLoginFieldRoom = 63;
constexpr std::size_t kMobileDigits = 11;
constexpr std::size_t kCodeDigits = 6;

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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
    if (!allDigits(number) || number.size() > kMobileDigits)
        return "\n输入格式不正确\n请输入11位数字手机号码";
    if (number.size() < kMobileDigits)
        return "\n手机号码不足11位";
    return std::nullopt;
}

std::optional<int32_t> verificationCode(std::string_view text)
{
    if (text.size() != kCodeDigits || !allDigits(text))
        return std::nullopt;
    int32_t value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

}  // namespace AccountInput
