#include "Web/WebDocument.h"

#include "Graphics/RecordingContext.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr Size kViewport{320, 349};

TEST(WebDocument, ChineseTextWrapsBetweenCharactersWithinTheWidth)
{
    WebDocument document(
        "<body style='margin:0;font-size:16px'><p style='margin:0'>"
        "受美元走弱和库存下降影响，沪铜主力合约午后明显走强，收盘上涨。</p></body>",
        "http://h/", kViewport);
    const Size oneLine = document.layout({1000, 349});
    const Size narrow = document.layout({100, 349});
    EXPECT_GE(narrow.height, oneLine.height * 4);
    RecordingContext recording;
    document.draw(recording, {0, 0, 100, narrow.height});
    double right = 0;
    bool commaStartsALine = false;
    for (const RecordingContext::Operation& text :
        recording.operations(RecordingContext::Kind::Text)) {
        right = std::max(right, text.rect.x + 16);
        commaStartsALine = commaStartsALine || (text.rect.x == 0 && text.text.starts_with("，"));
    }
    EXPECT_LE(right, 100);
    EXPECT_FALSE(commaStartsALine) << "closing punctuation stays with the character before it";
}

TEST(WebDocument, FindsTheLinkUnderAClick)
{
    WebDocument document("<base href='http://other/dir/'><body style='margin:0'>"
                         "<a href='page.html' style='display:block;height:30px'>x</a>"
                         "<div style='height:30px'>plain</div></body>",
        "http://h/start.html", kViewport);
    document.layout(kViewport);
    EXPECT_EQ(document.linkAt({5, 10}).value_or("(none)"), "http://other/dir/page.html");
    EXPECT_FALSE(document.linkAt({5, 40}));
    EXPECT_FALSE(document.linkAt({5, 400}));
}

TEST(WebDocument, ReadsTheRefreshAPageAsksFor)
{
    const struct {
        const char* meta;
        bool present;
        double delay;
        const char* url;
    } cases[] = {
        {"<meta http-equiv='refresh' content='5; url=/next.html'>", true, 5, "http://h/next.html"},
        {"<meta http-equiv='Refresh' content=\"0;URL='b.html'\">", true, 0, "http://h/dir/b.html"},
        {"<meta http-equiv='refresh' content='30'>", true, 30, "http://h/dir/a.html"},
        {"<meta http-equiv='refresh' content='soon'>", false, 0, ""},
        {"<meta http-equiv='refresh' content='-1; url=x'>", false, 0, ""},
        {"<meta name='refresh' content='1; url=x'>", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meta);
        WebDocument document(std::string("<head>") + c.meta + "</head><body></body>",
            "http://h/dir/a.html", kViewport);
        const auto refresh = document.refresh();
        ASSERT_EQ(refresh.has_value(), c.present);
        if (refresh) {
            EXPECT_EQ(refresh->delay, c.delay);
            EXPECT_EQ(refresh->url, c.url);
        }
    }
}

TEST(WebDocument, GarbledPagesLayOutAndDrawWithoutHarm)
{
    std::mt19937 random(29);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = char(random());
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<div><table><tr><td>";
    const std::string pages[] = {
        "",
        "<<<>>><</>",
        "<html><body><table><tr><td>unclosed<td><ul><li>x",
        noise,
        deep + "深",
        "<p style='width:-5px;font-size:99999px;margin:-1e9px'>x</p>",
        "<img src='::::' width='100000' height='100000'><img src=''>",
        "<p>\xFF\xFE\xC0\x80 bad UTF-8</p>",
        "<style>@import url(a.css); @media (max-width: 0px) { p { x: } }</style><p>x</p>",
        "<a href='javascript:alert(1)'>no script runs</a><script>while(1){}</script>",
    };
    for (const std::string& page : pages) {
        WebDocument document(page, "http://h/", kViewport);
        const Size size = document.layout(kViewport);
        RecordingContext recording;
        document.draw(recording, {0, 0, size.width, std::min(size.height, 2000.0)});
        document.linkAt({10, 10});
        SUCCEED();
    }
}

}  // namespace
