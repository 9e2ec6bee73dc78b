#include "Foundation/Device.h"

#include "Foundation/FileIO.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(DeviceTest, ParseProxyUrl)
{
    struct Case {
        const char* url;
        bool valid;
        HttpProxySettings expected;
    };
    const Case cases[] = {
        {"http://proxy.example:8080", true, {"proxy.example", 8080, "", ""}},
        {"http://proxy.example:8080/", true, {"proxy.example", 8080, "", ""}},
        {"proxy.example:3128", true, {"proxy.example", 3128, "", ""}},
        {"http://proxy.example", true, {"proxy.example", 80, "", ""}},
        {"http://10.1.2.3:80/path", true, {"10.1.2.3", 80, "", ""}},
        {"http://alice:s3cret@proxy.example:8080", true,
            {"proxy.example", 8080, "alice", "s3cret"}},
        {"http://alice:p@ss:word@proxy.example:8080", true,
            {"proxy.example", 8080, "alice", "p@ss:word"}},
        {"http://alice@proxy.example:8080", true, {"proxy.example", 8080, "alice", ""}},
        {"https://proxy.example:443", true, {"proxy.example", 443, "", ""}},
        {"http://proxy.example:", false, {}},
        {"http://proxy.example:0", false, {}},
        {"http://proxy.example:65536", false, {}},
        {"http://proxy.example:80x", false, {}},
        {"http://proxy.example:-1", false, {}},
        {"http://:8080", false, {}},
        {"http://", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::optional<HttpProxySettings> proxy = Device::parseProxyUrl(c.url);
        ASSERT_EQ(proxy.has_value(), c.valid);
        if (!proxy)
            continue;
        EXPECT_EQ(proxy->host, c.expected.host);
        EXPECT_EQ(proxy->port, c.expected.port);
        EXPECT_EQ(proxy->user, c.expected.user);
        EXPECT_EQ(proxy->password, c.expected.password);
    }
}

TEST(DeviceTest, SystemProxyPrefersTheLowercaseVariable)
{
    const ScopedEnv lower("http_proxy", "http://lower:1");
    const ScopedEnv upper("HTTP_PROXY", "http://upper:2");
    EXPECT_EQ(Device::systemHttpProxy()->host, "lower");
    {
        const ScopedEnv unsetLower("http_proxy", std::nullopt);
        EXPECT_EQ(Device::systemHttpProxy()->host, "upper");
        const ScopedEnv unsetUpper("HTTP_PROXY", std::nullopt);
        EXPECT_FALSE(Device::systemHttpProxy());
    }
}

TEST(DeviceTest, IdentifierIsAStableLowercaseMd5)
{
    const std::string id = Device::identifier();
    EXPECT_EQ(id, Device::identifier());
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace

TEST(DeviceTest, TestsCanDecideWhetherThereIsADefaultRoute)
{
    const std::optional<bool> machine = Device::defaultRoute();
    ASSERT_TRUE(machine.has_value());
    Device::setDefaultRouteForTesting(!*machine);
    EXPECT_EQ(Device::defaultRoute(), !*machine);
    Device::setDefaultRouteForTesting(std::nullopt);
    EXPECT_EQ(Device::defaultRoute(), machine);
}

TEST(DeviceTest, TheDefaultRouteIsReadFromTheRouteTable)
{
    const std::string header = "Iface\tDestination\tGateway\tFlags\n";
    const struct {
        const char* what;
        std::optional<std::string> table;
        std::optional<bool> route;
    } cases[] = {
        {"default route", header + "eth0\t00000000\t0102A8C0\t0003\n", true},
        {"local routes only", header + "eth0\t0002A8C0\t00000000\t0001\n", false},
        {"header only", header, false},
        {"no table", std::nullopt, std::nullopt},
    };
    char folder[] = "/tmp/route-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/route";
    for (const auto& c : cases) {
        std::remove(path.c_str());
        if (c.table) {
            ASSERT_TRUE(FileIO::write(path, *c.table, false));
        }
        Device::setRouteTableForTesting(path);
        EXPECT_EQ(Device::defaultRoute(), c.route) << c.what;
    }
    Device::setRouteTableForTesting({});
    std::remove(path.c_str());
    rmdir(folder);
}
