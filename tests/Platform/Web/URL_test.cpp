#include "Web/URL.h"
#include "Web/URLRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(URL, EscapesWhatAnAddressCannotHoldAndKeepsEscapes)
{
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"http://h/a b", "http://h/a%20b"},
        {"http://h/新闻?q=铜", "http://h/%E6%96%B0%E9%97%BB?q=%E9%93%9C"},
        {"http://h/a%20b?x=1&y=<2>", "http://h/a%20b?x=1&y=%3C2%3E"},
        {"http://h/@min=SHCU1101", "http://h/@min=SHCU1101"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(URL::percentEscaped(c.text), c.escaped) << c.text;
    EXPECT_EQ(URLRequest::withAddress("http://h/新").url, "http://h/%E6%96%B0");
    EXPECT_EQ(URLRequest::withAddress("http://h/").timeoutInterval, 60);
}

TEST(URL, ResolvesReferencesAgainstTheirPage)
{
    const std::string page = "http://127.0.0.1:12380/wap/news/list.html?p=2";
    const struct {
        const char* reference;
        const char* resolved;
    } cases[] = {
        {"article/1.html", "http://127.0.0.1:12380/wap/news/article/1.html"},
        {"../../images/a.png", "http://127.0.0.1:12380/images/a.png"},
        {"/27", "http://127.0.0.1:12380/27"},
        {"?p=3", "http://127.0.0.1:12380/wap/news/list.html?p=3"},
        {"//other.host/x", "http://other.host/x"},
        {"https://secure.host/a", "https://secure.host/a"},
        {"新闻.html", "http://127.0.0.1:12380/wap/news/%E6%96%B0%E9%97%BB.html"},
        {"file:///etc/passwd", "file:///etc/passwd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(URL::resolve(page, c.reference).value_or("(none)"), c.resolved) << c.reference;
    EXPECT_FALSE(URL::resolve("not an address", "x.html"));
}

TEST(URL, OnlyWebPagesAndTheBlankPageLoad)
{
    const struct {
        const char* address;
        bool loadable;
    } cases[] = {
        {"http://h/", true},
        {"HTTPS://h/", true},
        {"about:blank", true},
        {"file:///etc/passwd", false},
        {"FILE:/etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,x", false},
        {"ftp://h/", false},
        {"about:config", false},
        {"/relative", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(URL::isLoadable(c.address), c.loadable) << c.address;
}

TEST(URL, LogFormDropsTheQueryAndFragment)
{
    EXPECT_EQ(URL::forLog("http://h/c/27/?u=neo&m=13800138000&p=ab"), "http://h/c/27/");
    EXPECT_EQ(URL::forLog("http://h/page.html#top"), "http://h/page.html");
    EXPECT_EQ(URL::forLog("http://h/page.html"), "http://h/page.html");
}

}  // namespace
