/*
 * Feeds whole command lines to LaunchOptions::parse in this process and compares the resulting
 * fields or the exact error text. No setting is applied here, so a value that parses may still be
 * refused later, when main hands the options to LaunchSettings::apply. The help test ties the
 * configuration's keys, the flag list, the usage text and the README table together, so a new flag
 * has to appear in each place that applies to it.
 */
#include "App/LaunchOptions.h"

#include "Foundation/Config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(LaunchOptionsTest, ParsesEveryFlag)
{
    const LaunchOptions options =
        LaunchOptions::parse({"--documents", "/tmp/docs", "--resources", "/opt/res", "--headless",
            "--seconds", "2.5", "--screenshots", "out", "--scheduling-servers", "a,b,c,d",
            "--page-sign-salt", "salt", "--outbox", "--contacts", "friends.vcf", "--scale", "2"});
    EXPECT_EQ(options.error, "");
    EXPECT_TRUE(options.outbox);
    EXPECT_EQ(options.contactsFile, "friends.vcf");
    EXPECT_EQ(options.documentsDir, "/tmp/docs");
    EXPECT_EQ(options.resourcesDir, "/opt/res");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.scale, 2);
    EXPECT_EQ(options.screenshotDir, "out");
    // Flags that set configuration land in one map, keyed by the flag's name without its dashes.
    // The whole map is compared, so an entry for a flag that was not given would fail here too.
    EXPECT_EQ(options.config,
        (std::map<std::string, std::string>{
            {"scheduling-servers", "a,b,c,d"}, {"page-sign-salt", "salt"}}));
    EXPECT_FALSE(options.help);
}

// "--flag=value" is the same as "--flag value", also for a value that starts with "--".
TEST(LaunchOptionsTest, AValueMayBeJoinedToItsFlag)
{
    // The flag ends at the first "=": "--scheduling-servers=a,b=c" gives the key
    // "scheduling-servers" and the value "a,b=c", with the second "=" kept.
    const LaunchOptions joined = LaunchOptions::parse(
        {"--documents=--odd name", "--seconds=2.5", "--scheduling-servers=a,b=c", "--scale=2"});
    EXPECT_EQ(joined.error, "");
    EXPECT_EQ(joined.documentsDir, "--odd name");
    EXPECT_EQ(joined.seconds, 2.5);
    EXPECT_EQ(joined.scale, 2);
    EXPECT_EQ(joined.config, (std::map<std::string, std::string>{{"scheduling-servers", "a,b=c"}}));
}

TEST(LaunchOptionsTest, NoArgumentsMeansDefaults)
{
    const LaunchOptions options = LaunchOptions::parse({});
    EXPECT_EQ(options.error, "");
    EXPECT_FALSE(options.headless);
    // Zero stands for "not given". The parser refuses a zero typed for --seconds or --scale, so
    // the two cannot be confused, and main's headless run sets a deadline only above zero.
    EXPECT_EQ(options.seconds, 0);
    EXPECT_EQ(options.scale, 0);
    EXPECT_TRUE(options.config.empty());
}

// The flags at the start of the lines that match the pattern, in order.
std::vector<std::string> flagsOfLines(const std::string& text, const std::regex& line)
{
    std::vector<std::string> flags;
    std::istringstream lines(text);
    for (std::string each; std::getline(lines, each);) {
        std::smatch found;
        // The pattern must capture the flag in its first group. The search may match anywhere in
        // the line, so a pattern that wants the start has to anchor itself with "^".
        if (std::regex_search(each, found, line))
            flags.push_back(found[1]);
    }
    return flags;
}

// Every flag the program takes has one line of help, with what it is; the configuration's
// flags are all there; the README's table lists the same flags in the same order.
TEST(LaunchOptionsTest, HelpExplainsEveryFlagAsTheReadmeDoes)
{
    EXPECT_TRUE(LaunchOptions::parse({"--help"}).help);
    EXPECT_TRUE(LaunchOptions::parse({"-h"}).help);
    // This order is the reference for both lists below. A help line counts only with two spaces
    // before the flag and at least two before a description in lower case; any other form drops
    // out and the comparison fails.
    const std::vector<std::string> flags = LaunchOptions::flags();
    for (const std::string& key : Config::keys())
        EXPECT_NE(std::ranges::find(flags, "--" + Config::flagName(key)), flags.end()) << key;
    for (const std::string& flag : flags) {
        // A flag without a value has no use for the "1", and other flags may refuse it, so only
        // the "unknown option" error is ruled out.
        const std::vector<std::string> args = {flag, "1"};
        EXPECT_EQ(LaunchOptions::parse(args).error.find("unknown option"), std::string::npos)
            << flag;
    }
    // "  --flag VALUE   what it is"
    EXPECT_EQ(
        flagsOfLines(LaunchOptions::usage(), std::regex("^  (--[a-z-]+)( [^ ]+)?  +[a-z]")), flags);

    const char* source = std::getenv("HONGYUE_SOURCE_DIR");
    // Ends the test here, since building a std::string from a null pointer is undefined.
    ASSERT_TRUE(source) << "run through ctest";
    std::ifstream readme(std::string(source) + "/README.md");
    const std::string text{std::istreambuf_iterator<char>(readme), {}};
    // "| `--flag VALUE` | what it is |"
    EXPECT_EQ(flagsOfLines(text, std::regex("^\\| `(--[a-z-]+)( [^`]+)?` \\| [^|]+ \\|$")), flags);
}

// An option is known before its value is looked for: "--foo" alone is unknown, not short of a
// value.
TEST(LaunchOptionsTest, CommandLinesAndTheirErrors)
{
    // An empty error means that the command line is accepted.
    struct Case {
        Args args;
        std::string error;
    };
    const std::string secondsWrong =
        "--seconds takes a number of seconds above 0 (without it the run goes on until closed)";
    // An empty argument is "needs a value" for --documents but a wrong number for --seconds. "-1"
    // passes as the value of --scheduling-port because its range is not checked at this stage.
    const Case cases[] = {
        {{"--documents", "/tmp", "--headless"}, ""},
        {{"--bogus", "1"}, "unknown option: --bogus"},
        {{"--foo"}, "unknown option: --foo"},
        {{"--headless", "--foo"}, "unknown option: --foo"},
        {{"--documents"}, "--documents needs a value"},
        {{"--headless", "--news-host"}, "--news-host needs a value"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"stray"}, "unexpected argument: stray"},
        {{"--documents=/tmp"}, ""},
        {{"--documents=/tmp", "--documents", "/var"}, ""},
        // A flag is never taken as the value of the flag before it.
        {{"--documents", "--headless"}, "--documents needs a value"},
        {{"--news-host", "--verbose"}, "--news-host needs a value"},
        {{"--seconds", "--scale", "2"}, "--seconds needs a value"},
        {{"--documents", ""}, "--documents needs a value"},
        {{"--documents="}, "--documents needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--bogus=1"}, "unknown option: --bogus"},
        {{"--scale=9"}, "--scale takes a number from 1 to 8"},
        {{"--scheduling-port", "-1"}, ""},
        {{"--seconds", "soon"}, secondsWrong},
        {{"--seconds", ""}, secondsWrong},
        {{"--seconds", "5s"}, secondsWrong},
        {{"--seconds", "-1"}, secondsWrong},
        {{"--seconds", "nan"}, secondsWrong},
        {{"--seconds", "inf"}, secondsWrong},
        // No time at all would never stop.
        {{"--seconds", "0"}, secondsWrong},
        {{"--seconds=0.0"}, secondsWrong},
        {{"--seconds", "0.001"}, ""},
        {{"--scale", "1.5"}, ""},
        {{"--scale", "0"}, "--scale takes a number from 1 to 8"},
        {{"--scale", "9"}, "--scale takes a number from 1 to 8"},
        {{"--scale", "big"}, "--scale takes a number from 1 to 8"},
    };
    for (const Case& c : cases) {
        const LaunchOptions options = LaunchOptions::parse(c.args);
        // The last argument labels a failure, so each case needs at least one argument.
        EXPECT_EQ(options.error, c.error) << c.args.back();
    }
}

}  // namespace
