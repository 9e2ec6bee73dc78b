#include "Foundation/Device.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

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
        {"http://alice:s3cret@proxy.example:8080", true, {"proxy.example", 8080, "alice", "s3cret"}},
        {"http://alice:p@ss:word@proxy.example:8080", true, {"proxy.example", 8080, "alice", "p@ss:word"}},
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

} // namespace

TEST(DeviceTest, TestsCanDecideWhetherThereIsADefaultRoute)
{
    const bool machine = Device::hasDefaultRoute();
    Device::setDefaultRouteForTesting(!machine);
    EXPECT_EQ(Device::hasDefaultRoute(), !machine);
    Device::setDefaultRouteForTesting(std::nullopt);
    EXPECT_EQ(Device::hasDefaultRoute(), machine);
}
