/*
 * Pins down the checks an account form makes before anything is sent: mobile number, verification
 * code and login fields. Each test walks a table of inputs, where an empty optional means "not
 * refused" for the number and the login but "no valid code" for the verification code. Lengths are
 * counted in characters for the first two and in bytes for the login.
 */
#include "Market/ViewController/AccountInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr const char* kFormat = "\n输入格式不正确\n请输入11位数字手机号码";
constexpr const char* kTooShort = "\n手机号码不足11位";

// The fill constructor of std::string repeats a single char, which cannot hold a three-byte
// character such as 密.
std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The server judges the characters; the form refuses only a wrong length and dialling signs.
TEST(AccountInput, AMobileNumberIsElevenCharactersWithoutADiallingSign)
{
    struct Case {
        std::string number;
        std::optional<std::string> refusal;
    };
    // Too few characters gives kTooShort, while too many gives kFormat. The rows with a dialling
    // sign are exactly eleven characters long, so the sign alone refuses them.
    const Case cases[] = {
        {"13800138000", std::nullopt},
        {"", kTooShort},
        {"1380013800", kTooShort},
        {"138001380001", kFormat},
        {"+8613800138", kFormat},
        {"1380013800+", kFormat},
        {"abcdefghijk", std::nullopt},
        {"138 0013800", std::nullopt},
        {"13800#38000", kFormat},
        {"1380,138000", kFormat},
        {"138*0138000", kFormat},
        {"138001380", kTooShort},
        {"1380013８000", std::nullopt},  // eleven characters in thirteen bytes
        {"１３８００１３８０００", std::nullopt},
        {"１３８００１３８０００１", kFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(AccountInput::mobileRefusal(c.number), c.refusal);
    }
}

TEST(AccountInput, AVerificationCodeIsOneToSixCharactersValuedByItsLeadingDigits)
{
    struct Case {
        std::string text;
        std::optional<int32_t> code;
    };
    // Reading stops at the first character that is not an ASCII digit, so "12a456" gives 12 and
    // "-12345" gives 0. That 0 is still an accepted code, unlike the empty optional for no
    // characters or seven.
    const Case cases[] = {
        {"135790", 135790},
        {"000123", 123},
        {"", std::nullopt},
        {"12345", 12345},
        {"7", 7},
        {"1234567", std::nullopt},
        {"12a456", 12},
        {"abcdef", 0},
        {"-12345", 0},
        {"９９９９９９", 0},
        {"９９９９９９９", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AccountInput::verificationCode(c.text), c.code);
    }
}

TEST(AccountInput, ALoginNeedsBothFieldsAndRefusesWhatTheRequestCannotHold)
{
    // 63 bytes is the longest field accepted. 21 times 密 makes 63 bytes and passes, 22 times makes
    // 66 and is refused.
    const std::string longest(63, 'a');
    struct Case {
        std::string name, password;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"alice", "secret", std::nullopt},
        {"", "secret", "输入格式不正确"},
        {"alice", "", "输入格式不正确"},
        {longest, longest, std::nullopt},
        {longest + "a", "secret", "用户名或密码过长"},
        {"alice", longest + "a", "用户名或密码过长"},
        {"张三", repeated("密", 21), std::nullopt},
        {"张三", repeated("密", 22), "用户名或密码过长"},  // 22 characters, 66 bytes
        {"alice", std::string(64, 'x'), "用户名或密码过长"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccountInput::loginRefusal(c.name, c.password), c.refusal);
    }
}

}  // namespace
