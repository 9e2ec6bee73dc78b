#include "App/LaunchOptions.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(options.config,
        (std::map<std::string, std::string>{
            {"scheduling-servers", "a,b,c,d"}, {"page-sign-salt", "salt"}}));
    EXPECT_FALSE(options.help);
}

TEST(LaunchOptionsTest, NoArgumentsMeansDefaults)
{
    const LaunchOptions options = LaunchOptions::parse({});
    EXPECT_EQ(options.error, "");
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.seconds, 0);
    EXPECT_EQ(options.scale, 0);
    EXPECT_TRUE(options.config.empty());
}

TEST(LaunchOptionsTest, Help)
{
    EXPECT_TRUE(LaunchOptions::parse({"--help"}).help);
    EXPECT_TRUE(LaunchOptions::parse({"-h"}).help);
    const std::string usage = LaunchOptions::usage();
    for (const char* flag :
        {"--documents", "--resources", "--headless", "--seconds", "--scale", "--screenshots",
            "--outbox", "--contacts", "--scheduling-servers", "--service-telephone"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

// An option is known before its value is looked for: "--foo" alone is unknown, not short of a
// value.
TEST(LaunchOptionsTest, CommandLinesAndTheirErrors)
{
    struct Case {
        Args args;
        std::string error;
    };
    const Case cases[] = {
        {{"--documents", "/tmp", "--headless"}, ""},
        {{"--bogus", "1"}, "unknown option: --bogus"},
        {{"--foo"}, "unknown option: --foo"},
        {{"--headless", "--foo"}, "unknown option: --foo"},
        {{"--documents"}, "--documents needs a value"},
        {{"--headless", "--news-host"}, "--news-host needs a value"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"stray"}, "unexpected argument: stray"},
        {{"--documents=/tmp"}, "unknown option: --documents=/tmp"},
        {{"--seconds", "soon"}, "--seconds takes a number of seconds"},
        {{"--seconds", ""}, "--seconds takes a number of seconds"},
        {{"--seconds", "5s"}, "--seconds takes a number of seconds"},
        {{"--seconds", "-1"}, "--seconds takes a number of seconds"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds"},
        {{"--seconds", "inf"}, "--seconds takes a number of seconds"},
        {{"--scale", "1.5"}, ""},
        {{"--scale", "0"}, "--scale takes a number from 1 to 8"},
        {{"--scale", "9"}, "--scale takes a number from 1 to 8"},
        {{"--scale", "big"}, "--scale takes a number from 1 to 8"},
    };
    for (const Case& c : cases) {
        const LaunchOptions options = LaunchOptions::parse(c.args);
        EXPECT_EQ(options.error, c.error) << c.args.back();
    }
}

}  // namespace
