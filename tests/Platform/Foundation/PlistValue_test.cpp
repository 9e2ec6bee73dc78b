/*
 * Checks that property list values survive being written as XML and read back, from memory and
 * from files, and that damaged input yields no value instead of a partial one. One sample holding
 * every value type feeds the round trips and also supplies the text that is cut short. The
 * remaining tests cover the conversions between types and the behaviour of dictionary members,
 * where a failed lookup gives none or the caller's default.
 */
#include "Foundation/PlistValue.h"

#include "Foundation/FileIO.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// One of each value type, with the awkward cases of each.
PlistValue everyType()
{
    PlistValue::Dict nested;
    nested["名称"] = "浦发银行";
    nested["empty"] = PlistValue::Dict{};
    PlistValue root;
    root.set("string", "红月行情 <&> \"quoted\"");
    root.set("emptyString", "");
    root.set("integer", 42);
    root.set("negative", int64_t(-1234567890123));
    root.set("minusOne", -1);
    // The two int64 limits would show any detour through a double, which cannot hold the largest
    // one exactly.
    root.set("large", std::numeric_limits<int64_t>::max());
    root.set("smallest", std::numeric_limits<int64_t>::min());
    root.set("real", 3.141592653589793);
    root.set("negativeReal", -0.000125);
    root.set("true", true);
    root.set("false", false);
    // Zero bytes at the start and the end would be lost if the data were handled as a C string.
    root.set("data", PlistValue::Data{0, 1, 0, 0xff, 0});
    root.set("emptyData", PlistValue::Data{});
    root.set("date", PlistValue::Date{1700000000});
    root.set("dateBefore2001", PlistValue::Date{946684800});
    root.set("array", PlistValue::Array{1, "二", 3.5, false, PlistValue::Array{}});
    root.set("dict", nested);
    return root;
}

TEST(PlistValueTest, EveryTypeSurvivesXml)
{
    const PlistValue original = everyType();
    const std::string xml = original.toXml();
    ASSERT_NE(xml.find("<plist"), std::string::npos);
    const std::optional<PlistValue> parsed = PlistValue::parse(xml);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, original);
    // These checks look at single values, so they do not depend on the equality operator used
    // above. The size of 5 includes the trailing zero byte.
    EXPECT_EQ((*parsed)["smallest"].intValue(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ((*parsed)["data"].data()->size(), 5u);
}

TEST(PlistValueTest, EveryTypeSurvivesAFile)
{
    const TempDir dir;
    const PlistValue original = everyType();
    for (const bool atomically : {true, false}) {
        const std::string path = dir.file(atomically ? "atomic.plist" : "plain.plist");
        ASSERT_TRUE(original.writeFile(path, atomically));
        const std::optional<PlistValue> read = PlistValue::readFile(path);
        ASSERT_TRUE(read) << path;
        EXPECT_EQ(*read, original) << path;
    }
}

TEST(PlistValueTest, RewritingAFileReplacesItsContents)
{
    const TempDir dir;
    const std::string path = dir.file("settings.plist");
    ASSERT_TRUE(everyType().writeFile(path));
    // The new contents are much shorter, so anything left over from the first write would spoil
    // the result.
    const PlistValue smaller = PlistValue::Array{"only"};
    ASSERT_TRUE(smaller.writeFile(path));
    EXPECT_EQ(PlistValue::readFile(path), smaller);
}

TEST(PlistValueTest, MissingFileReadsAsNone)
{
    const TempDir dir;
    EXPECT_FALSE(PlistValue::readFile(dir.file("absent.plist")));
    EXPECT_FALSE(PlistValue::readFile(dir.path()));  // a folder is no property list
}

TEST(PlistValueTest, TruncatedFileReadsAsMissing)
{
    const TempDir dir;
    const std::string path = dir.file("cut.plist");
    const std::string xml = everyType().toXml();
    const LogCapture log;
    // Cuts from the opening tag up to the last byte of the root dictionary. A cut within the
    // final "</plist>" loses nothing and may be read.
    const size_t rootEnd = xml.rfind("</dict>") + 7;
    // The 6 skips "<plist" and the 7 above covers "</dict>", so rootEnd is just past the root's
    // closing tag. The longest cut, rootEnd - 1, lacks only that tag's ">".
    for (size_t length = xml.find("<plist") + 6; length < rootEnd; ++length) {
        ASSERT_TRUE(FileIO::write(path, xml.substr(0, length), false));
        EXPECT_FALSE(PlistValue::readFile(path)) << "cut at " << length;
    }
    EXPECT_TRUE(log.contains(path));
}

TEST(PlistValueTest, GarbageReadsAsMissing)
{
    const TempDir dir;
    const std::string path = dir.file("garbage.plist");
    // The cases go from no bytes at all to broken XML and broken binary lists. Strings holding
    // zero bytes need their explicit length, or they would end at the first zero. The last case
    // fills the final 32 bytes, where a binary list keeps its counts and offsets, with 0xff, so a
    // reader that used them unchecked would go outside the file.
    const std::string cases[] = {
        "",
        "not a property list",
        std::string("\0\x01\x02\xff\xfe", 5),
        "<?xml version=\"1.0\"?><plist><dict><key>a</key></plist>",
        "<plist><array><integer>12</array></plist>",
        "bplist00",
        std::string(
            "bplist00\xd1\x01\x02\x51\x61\x51\x62\x08\x0b\x0d\x00\x00\x00\x00\x00\x00\x01\x01",
            26) +
            std::string(32, '\xff'),
    };
    const LogCapture log;
    for (const std::string& bytes : cases) {
        ASSERT_TRUE(FileIO::write(path, bytes, false));
        EXPECT_FALSE(PlistValue::readFile(path)) << "bytes: " << bytes;
    }
}

TEST(PlistValueTest, NoneHasNoXmlAndIsNotWritten)
{
    const TempDir dir;
    EXPECT_EQ(PlistValue().toXml(), "");
    // A refused write must not leave an empty file behind either.
    EXPECT_FALSE(PlistValue().writeFile(dir.file("none.plist")));
    EXPECT_FALSE(FileIO::exists(dir.file("none.plist")));
}

TEST(PlistValueTest, ReadsAsOtherTypesByTheUsualConversions)
{
    struct Case {
        PlistValue value;
        int64_t asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // Fractions are cut toward zero, so -2.9 gives -2. Text that is no number gives 0, not the
    // default, and "YES" is still true as a boolean. Infinity fits no integer and falls back to
    // the default, as none and arrays do. Numbers do not turn into strings.
    const Case cases[] = {
        {7, 7, 7.0, true, ""},
        {2.9, 2, 2.9, true, ""},
        {-2.9, -2, -2.9, true, ""},
        {true, 1, 1.0, true, ""},
        {false, 0, 0.0, false, ""},
        {"12", 12, 12.0, true, "12"},
        {"YES", 0, 0.0, true, "YES"},
        {"no", 0, 0.0, false, "no"},
        {std::numeric_limits<double>::infinity(), -1, std::numeric_limits<double>::infinity(), true,
            ""},
        {PlistValue(), -1, -1.0, false, ""},
        {PlistValue::Array{1}, -1, -1.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toXml());
        // A default of -1 tells a value that cannot be converted from one that converts to 0, such
        // as "YES".
        EXPECT_EQ(c.value.intValue(-1), c.asInt);
        EXPECT_EQ(c.value.doubleValue(-1), c.asDouble);
        EXPECT_EQ(c.value.boolValue(), c.asBool);
        EXPECT_EQ(c.value.stringValue(), c.asString);
    }
}

TEST(PlistValueTest, MembersOfADictionary)
{
    PlistValue value;
    EXPECT_TRUE(value.isNone());
    // Setting a member turns a none value into a dictionary.
    value.set("a", 1);
    EXPECT_TRUE(value.isDict());
    EXPECT_TRUE(value.has("a"));
    EXPECT_FALSE(value.has("b"));
    EXPECT_TRUE(value["b"].isNone());
    // Looking inside a number gives none, so a chain of lookups needs no check at each step.
    EXPECT_TRUE(value["a"]["deeper"].isNone());

    PlistValue array = PlistValue::Array{1};
    array.set("a", 1);  // no dictionary: ignored
    EXPECT_EQ(array, PlistValue(PlistValue::Array{1}));
    EXPECT_FALSE(array.has("a"));
}

}  // namespace
