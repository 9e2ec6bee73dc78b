/*
 * Checks that a fixed-size text field takes a string whole or stays as it was, and that reading
 * stops at the first zero byte or at the field's end.
 */
#include "Foundation/FixedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FixedText, StoresWhatFitsWithItsTerminatorAndRefusesTheRest)
{
    struct Case {
        std::string text;
        bool stored;
        std::string_view after;
    };
    const Case cases[] = {
        {"", true, ""}, {"abc", true, "abc"},
        {"1234567", true, "1234567"},   // 7 bytes and the zero fill the field
        {"12345678", false, "before"},  // one byte too many: refused, field unchanged
        {"a very long text", false, "before"}, {std::string("ab\0cd", 5), true, "ab"},
        {"鸿岳", true, "鸿岳"},  // 6 bytes of UTF-8
    };
    for (const Case& c : cases) {
        FixedText<8> field{};
        // Old text shows both outcomes: a refusal leaves "before" readable, while "abc" must end
        // with its own zero and not run into the old tail.
        ASSERT_TRUE(setFixedText(field, "before"));
        EXPECT_EQ(setFixedText(field, c.text), c.stored) << c.text;
        EXPECT_EQ(fixedTextView(field), c.after) << c.text;
        EXPECT_EQ(field.back(), '\0') << c.text;
    }
}

TEST(FixedText, ReadsAFieldWithoutTerminatorOnlyToItsEnd)
{
    FixedText<4> field{'a', 'b', 'c', 'd'};
    EXPECT_EQ(fixedTextView(field), "abcd");
}

}  // namespace

TEST(FixedText, EmptyViewWithoutStorageClearsTheField)
{
    FixedText<8> field{};
    ASSERT_TRUE(setFixedText(field, "before"));
    // A default string_view has a null data pointer, which must still count as text of length
    // zero.
    EXPECT_TRUE(setFixedText(field, std::string_view()));
    EXPECT_EQ(fixedTextView(field), "");
}
