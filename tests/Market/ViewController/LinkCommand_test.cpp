/*
 * Covers the helpers that read commands out of web page addresses and build the signed query sent
 * back with them. They are static functions that take strings and give a string, a flag or an
 * empty optional, so the tests need no screen or engine. An address that does not fit a command
 * yields the empty optional instead of a shortened or guessed value.
 */
#include "Market/ViewController/LinkCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(LinkCommand, NumberedCommandIsTheLastThreeCharactersBeforeTheQuery)
{
    // The query is cut off first, then a "/" is sought in the last three characters: "/12" gives
    // 12 and "s/7" gives 7. An address shorter than three characters still works, as "/5" shows,
    // but a leading zero is refused.
    const struct {
        const char* address;
        std::optional<int> number;
    } cases[] = {
        {"http://h/news/7", 7},
        {"http://h/page/12", 12},
        {"http://h/page/12?x=/5", 12},  // only the part before "?" counts
        {"http://h/c/27?id=9", 27},
        {"http://h/news/17", 17},  // a number no screen answers to is the interpreter's to refuse
        {"http://h/news/123", std::nullopt},  // no "/" in the last three
        {"http://h/news/abc", std::nullopt},
        {"http://h/x/07", std::nullopt},
        {"http://h/x/", std::nullopt},
        {"/5", 5},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkCommand::numberedCommand(c.address), c.number) << c.address;
}

TEST(LinkCommand, PaidPageAddressDropsTheMarkerOrTakesTheWholeAddressBehindIt)
{
    // The "/" that starts the marker stays in the result, so "doc" and "news" remain separate path
    // parts. The second call shows that a dot right behind the marker goes with it, and the third
    // that a full address further on replaces everything before it, "go=" included.
    EXPECT_EQ(LinkCommand::convertMarkURL("http://h/doc/l=1024&news/1.html", "/l=1024&"),
        "http://h/doc/news/1.html");
    EXPECT_EQ(LinkCommand::convertMarkURL("http://h/doc/l=1024&.news/1.html", "/l=1024&"),
        "http://h/doc/news/1.html");
    EXPECT_EQ(LinkCommand::convertMarkURL("http://h/l=8192&go=http://other/p.html", "/l=8192&"),
        "http://other/p.html");
}

TEST(LinkCommand, ChartCodesThatDoNotFitAreRefusedNotCut)
{
    // The limit is inclusive: a code of exactly kMaxCodeBytes is returned whole, and one byte more
    // is refused.
    const std::string longest(LinkCommand::kMaxCodeBytes, 'A');
    EXPECT_EQ(LinkCommand::chartCode("http://h/@min=SHCU1101", "@min="), "SHCU1101");
    EXPECT_EQ(LinkCommand::chartCode("http://h/@min=" + longest, "@min="), longest);
    EXPECT_EQ(LinkCommand::chartCode("http://h/@min=" + longest + "B", "@min="), std::nullopt);
    EXPECT_EQ(LinkCommand::chartCode("http://h/@min=", "@min="), std::nullopt);
    EXPECT_EQ(LinkCommand::chartCode("http://h/x", "@min="), std::nullopt);
}

TEST(LinkCommand, TextMessagesAreDecodedAndRefusedWhenTheyDoNotFit)
{
    using Message = LinkCommand::TextMessage;
    // The phone is optional but has to come before the content, which is required. Escapes are
    // decoded before the number is judged, so %2B becomes a leading "+" and is accepted.
    const struct {
        const char* address;
        std::optional<Message> message;
    } cases[] = {
        {"http://h/29?phone=13800138000&content=%E4%BD%A0%E5%A5%BD%20A",
            Message{"13800138000", "你好 A"}},
        {"http://h/29?phone=%2B8613800138000&content=hi", Message{"+8613800138000", "hi"}},
        {"http://h/29?content=hi", Message{"", "hi"}},
        {"http://h/29?phone=&content=hi", Message{"", "hi"}},
        {"http://h/29?phone=138", std::nullopt},                // no text
        {"http://h/29?content=hi&phone=138", std::nullopt},     // phone after the text
        {"http://h/29?phone=138;rm&content=hi", std::nullopt},  // not a number
        {"http://h/29?phone=123456789012345678901&content=hi", std::nullopt},  // too long
        {"http://h/29?phone=138&content=%E4%BD", std::nullopt},                // not UTF-8
        {"http://h/29?phone=138&content=50%", std::nullopt},                   // broken escape
    };
    for (const auto& c : cases) {
        const std::optional<Message> message = LinkCommand::textMessage(c.address);
        // Stops the test on a mismatch, because the lines below read both optionals once the first
        // has a value.
        ASSERT_EQ(message.has_value(), c.message.has_value()) << c.address;
        if (message) {
            EXPECT_EQ(message->recipient, c.message->recipient) << c.address;
            EXPECT_EQ(message->content, c.message->content) << c.address;
        }
    }
}

TEST(LinkCommand, SignedQueryDigestsUserSaltDateAndMobile)
{
    EXPECT_EQ(LinkCommand::signDate(2012, 3, 5), "2012-03-05");
    EXPECT_EQ(LinkCommand::signDate(2012, 11, 10), "2012-11-10");
    EXPECT_EQ(LinkCommand::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    // The length 7 is needed to get the bytes behind the NUL into the string; without it both
    // sides would be "abc" anyway. The digest covers only what comes before the NUL.
    EXPECT_EQ(LinkCommand::md5(std::string("abc\0def", 7)), LinkCommand::md5("abc"));

    const struct {
        LinkCommand::SignedUser user;
        const char* u;
        const char* m;
    } cases[] = {
        {{"neo", "13800138000"}, "neo", "13800138000"},
        {{"neo", ""}, "neo", "-1"},
        {{"", "13800138000"}, "-1", "-1"},  // a number without a user name is not sent
        {{"", ""}, "-1", "-1"},
    };
    for (const auto& c : cases) {
        // The digest runs over user, salt, date and mobile with nothing between them, and uses the
        // "-1" placeholders as sent. For "neo" without a number it covers
        // "neosalt-of-14chrs2012-03-05-1". Salt and date do not appear in the query themselves.
        const std::string digest =
            LinkCommand::md5(std::string(c.u) + "salt-of-14chrs" + "2012-03-05" + c.m);
        EXPECT_EQ(LinkCommand::signedQuery(c.user, "salt-of-14chrs", "2012-03-05"),
            std::string("?u=") + c.u + "&m=" + c.m + "&p=" + digest);
    }
    // The loop above computes its expected digests with md5 itself, so this fixed value is what
    // ties the result to a known one.
    EXPECT_EQ(LinkCommand::md5("neosalt-of-14chrs2012-03-0513800138000"),
        "28715a405e604a5dc852fbeac4673998");
}

TEST(LinkCommand, HostsAreMatchedOnTheWholeAuthority)
{
    // A listed host matches the whole authority, port included, whatever the letter case, and only
    // behind http or https. An address is the root when nothing or a single "/" follows the host;
    // a query alone makes it an ordinary page.
    const std::vector<std::string> hosts = {"news.test", "127.0.0.1:8080"};
    const struct {
        const char* address;
        bool onHost;
        bool isRoot;
    } cases[] = {
        {"http://news.test/a/7", true, false},
        {"HTTPS://NEWS.TEST/", true, true},
        {"http://news.test", true, true},
        {"http://news.test?x=1", true, false},
        {"http://127.0.0.1:8080/x", true, false},
        {"http://127.0.0.1/x", false, false},  // another port is another host
        {"http://news.test.evil/a/7", false, false},
        {"http://news.test@evil/a/7", false, false},  // a user part names another host
        {"http://evil/news.test/a/7", false, false},
        {"ftp://news.test/a/7", false, false},
        {"javascript:news.test/7", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinkCommand::isOnHost(c.address, hosts), c.onHost) << c.address;
        EXPECT_EQ(LinkCommand::isRootOfHost(c.address, hosts), c.isRoot) << c.address;
    }
}

}  // namespace
