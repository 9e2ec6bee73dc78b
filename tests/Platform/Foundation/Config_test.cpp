#include "Foundation/Config.h"

#include "Foundation/FileIO.h"
#include "Foundation/PlistValue.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The machine's own HONGYUE_* settings must not leak into the tests.
        for (const std::string& key : Config::keys())
            clearedEnvironment.push_back(
                std::make_unique<ScopedEnv>(Config::environmentName(key), std::nullopt));
    }
    void TearDown() override { config.reset(); }

    std::string writeConfig(const PlistValue& contents) const
    {
        const std::string path = dir.file("config.plist");
        EXPECT_TRUE(contents.writeFile(path));
        return path;
    }

    Config& config = Config::Instance();
    TempDir dir;
    std::vector<std::unique_ptr<ScopedEnv>> clearedEnvironment;
};

TEST_F(ConfigTest, FlagAndEnvironmentNames)
{
    EXPECT_EQ(Config::flagName(Config::SchedulingServers), "scheduling-servers");
    EXPECT_EQ(Config::environmentName(Config::SchedulingServers), "HONGYUE_SCHEDULING_SERVERS");
    EXPECT_EQ(Config::flagName(Config::PageSignSalt), "page-sign-salt");
    EXPECT_EQ(Config::environmentName(Config::ServiceTelephone), "HONGYUE_SERVICE_TELEPHONE");
    EXPECT_EQ(Config::flagName(Config::PortalHosts), "portal-hosts");
    EXPECT_EQ(Config::environmentName(Config::StoreHosts), "HONGYUE_STORE_HOSTS");
    EXPECT_EQ(
        Config::environmentName(Config::CooperationTelephone), "HONGYUE_COOPERATION_TELEPHONE");
    EXPECT_EQ(Config::keys().size(), 15u);
}

// Without the file the built-in values stand, and that is no problem.
TEST_F(ConfigTest, DefaultsPointAtTheLocalQuoteServer)
{
    EXPECT_EQ(config.load(dir.file("absent.plist"), {}), "");
    EXPECT_EQ(config.list(Config::SchedulingServers), Strings(4, "127.0.0.1"));
    EXPECT_EQ(config.integer(Config::SchedulingPort), 12346);
    EXPECT_EQ(config.string(Config::PageSignSalt).size(), 14u);
    EXPECT_EQ(config.string(Config::PasswordCipherKey).size(), 10u);
}

TEST_F(ConfigTest, ShippedFileAgreesWithTheDefaults)
{
    config.load(dir.file("absent.plist"), {});
    std::map<std::string, Strings> defaults;
    for (const std::string& key : Config::keys())
        defaults[key] = config.list(key);

    const char* source = std::getenv("HONGYUE_SOURCE_DIR");
    ASSERT_TRUE(source) << "run through ctest";
    config.load(std::string(source) + "/Resources/config.plist", {});
    for (const std::string& key : Config::keys())
        EXPECT_EQ(config.list(key), defaults[key]) << key;
}

// Built-in default < config.plist < environment < flag, key by key.
TEST_F(ConfigTest, LaterSourcesOverrideEarlierOnes)
{
    PlistValue file;
    file.set(Config::SchedulingServers,
        PlistValue::Array{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"});
    file.set(Config::SchedulingPort, 9000);
    file.set(Config::NewsHost, "news.file");
    file.set(Config::CommunityHost, "community.file");
    const std::string path = writeConfig(file);
    const ScopedEnv port(Config::environmentName(Config::SchedulingPort), "9100");
    const ScopedEnv news(Config::environmentName(Config::NewsHost), "news.env");
    const ScopedEnv payment(Config::environmentName(Config::PaymentHost), "payment.env");
    const ScopedEnv emptyIsUnset(Config::environmentName(Config::CommunityHost), "");

    config.load(path, {{"news-host", "news.flag"}, {"service-telephone", "110"}});

    EXPECT_EQ(config.list(Config::SchedulingServers),
        (Strings{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"}));
    EXPECT_EQ(config.integer(Config::SchedulingPort), 9100);
    EXPECT_EQ(config.string(Config::NewsHost), "news.flag");
    EXPECT_EQ(config.string(Config::CommunityHost), "community.file");
    EXPECT_EQ(config.string(Config::PaymentHost), "payment.env");
    EXPECT_EQ(config.string(Config::ServiceTelephone), "110");

    // Where each value came from, for a message about a wrong one.
    EXPECT_EQ(config.origin(Config::SchedulingServers), "SchedulingServers in " + path);
    EXPECT_EQ(config.origin(Config::SchedulingPort), "HONGYUE_SCHEDULING_PORT in the environment");
    EXPECT_EQ(config.origin(Config::NewsHost), "--news-host");
    EXPECT_EQ(config.origin(Config::CommunityHost), "CommunityHost in " + path);
    EXPECT_EQ(config.origin(Config::PageSignSalt), "the built-in default");
}

TEST_F(ConfigTest, ListsAreCommaSeparatedInTheEnvironmentAndOnTheCommandLine)
{
    const ScopedEnv servers(Config::environmentName(Config::SchedulingServers), "a,b,c,d");
    config.load(dir.file("absent.plist"), {});
    EXPECT_EQ(config.list(Config::SchedulingServers), (Strings{"a", "b", "c", "d"}));
    config.load(dir.file("absent.plist"), {{"scheduling-servers", "e,f,,g"}});
    EXPECT_EQ(config.list(Config::SchedulingServers), (Strings{"e", "f", "", "g"}));
}

// Only a list is split at its commas: a salt, a telephone number or a host is taken whole.
TEST_F(ConfigTest, OnlyListsAreSplitAtCommas)
{
    config.load(dir.file("absent.plist"),
        {{"page-sign-salt", "a,b"}, {"postal-address", "one,two"}, {"portal-hosts", ""}});
    EXPECT_EQ(config.list(Config::PageSignSalt), Strings{"a,b"});
    EXPECT_EQ(config.list(Config::PostalAddress), (Strings{"one", "two"}));
    EXPECT_EQ(config.list(Config::PortalHosts), Strings{});
}

// In config.plist each key takes one type; a value of another is not converted but named, the
// key keeping its default, unless the environment or a flag gives the value in its place.
TEST_F(ConfigTest, AFileValueOfAnotherTypeIsNamedNotConverted)
{
    struct Case {
        const char* key;
        PlistValue value;
        std::string mistyped;  // empty: taken
        Strings taken;
    };
    const Case cases[] = {
        {Config::SchedulingPort, true, "a boolean", {"12346"}},
        {Config::SchedulingPort, 13001.5, "a real number", {"12346"}},
        {Config::SchedulingPort, "13001", "a string", {"12346"}},
        {Config::SchedulingPort, 13001, "", {"13001"}},
        {Config::SchedulingServers, PlistValue::Array{1, 2}, "an array holding an integer",
            Strings(4, "127.0.0.1")},
        {Config::SchedulingServers, PlistValue::Dict{{"a", "b"}}, "a dictionary",
            Strings(4, "127.0.0.1")},
        {Config::SchedulingServers, "10.0.0.1", "a string", Strings(4, "127.0.0.1")},
        {Config::SchedulingServers, PlistValue::Array{"10.0.0.1"}, "", {"10.0.0.1"}},
        {Config::ServiceTelephone, 110, "an integer", {"400-820-0000"}},
        {Config::PostalAddress, PlistValue::Array{"one", PlistValue::Array{}},
            "an array holding an array", {"地址：上海市浦东新区世纪大道100号", "邮编：200120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mistyped + " " + c.key);
        PlistValue file;
        file.set(c.key, c.value);
        const std::string path = writeConfig(file);
        config.load(path, {});
        EXPECT_EQ(config.mistyped(c.key), c.mistyped);
        EXPECT_EQ(config.list(c.key), c.taken);
        EXPECT_EQ(config.origin(c.key), std::string(c.key) + " in " + path);

        config.load(path, {{Config::flagName(c.key), "9"}});
        EXPECT_EQ(config.mistyped(c.key), "");
        EXPECT_EQ(config.list(c.key), Strings{"9"});
    }
}

TEST_F(ConfigTest, LoadStartsAfreshFromTheDefaults)
{
    config.load(dir.file("absent.plist"), {{"news-host", "first"}});
    config.set(Config::PaymentHost, {"set"});
    config.load(dir.file("absent.plist"), {});
    EXPECT_EQ(config.string(Config::NewsHost), "127.0.0.1:12380");
    EXPECT_EQ(config.string(Config::PaymentHost), "127.0.0.1:12380");
}

// A file that cannot be used is named in what the load returns; none of its values is taken,
// not even those before a key that is no setting.
TEST_F(ConfigTest, AFileThatCannotBeUsedIsNamedAndNoneOfItsValuesTaken)
{
    const std::string path = dir.file("config.plist");
    ASSERT_TRUE(FileIO::write(path, "<plist><dict><key>NewsHost</key>", false));
    EXPECT_NE(config.load(path, {}).find(path + " is not a property list"), std::string::npos);
    EXPECT_EQ(config.string(Config::NewsHost), "127.0.0.1:12380");

    writeConfig(PlistValue::Dict{{Config::NewsHost, "news.file"}, {"SchedulingPorts", 8000}});
    EXPECT_NE(
        config.load(path, {}).find("\"SchedulingPorts\", which is no setting"), std::string::npos);
    EXPECT_EQ(config.string(Config::NewsHost), "127.0.0.1:12380");
    EXPECT_EQ(config.origin(Config::NewsHost), "the built-in default");
}

TEST_F(ConfigTest, UnknownKeysReadAsEmpty)
{
    EXPECT_EQ(config.string("NoSuchKey"), "");
    EXPECT_TRUE(config.list("NoSuchKey").empty());
    EXPECT_EQ(config.integer("NoSuchKey"), 0);
}

}  // namespace
