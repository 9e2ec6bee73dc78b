#include "Web/PageText.h"

#include <gtest/gtest.h>

namespace {

// "期货" in GBK.
const std::string kGbkFutures = "\xC6\xDA\xBB\xF5";

TEST(PageText, FindsTheCharacterSetInTheHeaderOrTheMeta)
{
    EXPECT_EQ(PageText::charsetOfContentType("text/html; charset=GBK"), "gbk");
    EXPECT_EQ(PageText::charsetOfContentType("text/html;charset=\"utf-8\""), "utf-8");
    EXPECT_EQ(PageText::charsetOfContentType("text/html"), "");
    EXPECT_EQ(PageText::charsetOfMeta("<html><head><meta charset=\"gb2312\">"), "gb2312");
    EXPECT_EQ(PageText::charsetOfMeta(
                  "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=GBK\">"),
        "gbk");
    EXPECT_EQ(
        PageText::charsetOfMeta("<meta name=\"viewport\" content=\"width=device-width\">"), "");
    EXPECT_EQ(PageText::charsetOfMeta(std::string(5000, ' ') + "<meta charset=gbk>"), "")
        << "too far down";
}

TEST(PageText, DecodesChinesePagesOfEveryGbFamilyName)
{
    for (const char* charset : {"GBK", "gb2312", "GB18030", "x-gbk"})
        EXPECT_EQ(PageText::toUtf8(kGbkFutures, charset), "期货") << charset;
    // The header wins over the meta, an explicit encoding over both.
    const std::string page = "<meta charset=\"utf-8\">" + kGbkFutures;
    EXPECT_EQ(PageText::decode(page, "text/html; charset=gbk"), "<meta charset=\"utf-8\">期货");
    EXPECT_EQ(PageText::decode("<meta charset=gbk>" + kGbkFutures, "text/html"),
        "<meta charset=gbk>期货");
    EXPECT_EQ(PageText::decode(kGbkFutures, "text/html; charset=utf-8", "gbk"), "期货");
}

TEST(PageText, BadBytesBecomeReplacementsAndTheRestStillReads)
{
    EXPECT_EQ(PageText::toUtf8("\xC6\xDA\xFF"
                               "\xBB\xF5",
                  "gbk"),
        "期\xEF\xBF\xBD货");
    EXPECT_EQ(PageText::toUtf8("\xC6\xDA\xBB", "gbk"), "期\xEF\xBF\xBD")
        << "cut in the middle of a character";
    EXPECT_EQ(PageText::toUtf8("plain", "no-such-charset"), "plain");
}

}  // namespace
