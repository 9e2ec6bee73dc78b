/*
 * Checks how a document of scrolling messages is turned into four separate lists of texts, one for
 * the messages and one for each attribute. Every test hands the bytes of a small document to
 * read() and compares the public lists afterwards. The lists live in the object between reads, so
 * several tests read twice into one list to show what a second document empties, keeps or adds to.
 */
#include "Market/CustomClasses/ScrollMessageList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The view borrows the string's bytes. A temporary string lasts until the end of the full
// expression, so the result may be passed straight to read() but must not be stored.
std::span<const uint8_t> bytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

using Texts = std::vector<std::string>;

TEST(ScrollMessageListTest, ReadsMessagesAndEachAttributeAsItsOwnList)
{
    struct Case {
        const char* name;
        std::string document;
        Texts info, colour, type, speed;
    };
    // An attribute is appended when present and leaves no gap when missing. In the first case the
    // colour of the second message is therefore entry 0 of its list.
    const Case cases[] = {
        {"three messages, one colour, a type on the second only",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wml>\n <tlt s=\"1\">一</tlt>\n <tlt "
            "t=\"2\" c=\"FF0000\">二</tlt>\n"
            " <tlt>三</tlt>\n</wml>",
            {"一", "二", "三"}, {"FF0000"}, {"2"}, {"1"}},
        {"entities and character references, each piece trimmed on its own",
            "<wml><tlt t=\"0\" s=\"0\">A &amp; B</tlt><tlt>&#x4E2D;&#25991; &lt;x&gt;</tlt><tlt>  "
            "\t x \n </tlt></wml>",
            {"A&B", "中文<x>", "x"}, {}, {"0"}, {"0"}},
        {"a message with no text is left out, one of only blanks kept empty",
            "<wml><tlt c=\"1\"/><tlt c=\"2\">   \n\t </tlt><tlt c=\"3\">kept</tlt></wml>",
            {"", "kept"}, {"1", "2", "3"}, {}, {}},
        {"text outside a message, or in another element, is no message",
            "<wml>lost<p>also lost</p><tlt>a<b>gone</b>after</tlt></wml>", {"after"}, {}, {}, {}},
        {"names are compared exactly and control characters trimmed",
            "<wml><TLT>no</TLT><tlt T=\"1\">&#x80;yes&#x9F;</tlt></wml>", {"yes"}, {}, {}, {}},
        {"CDATA is text", "<wml><tlt><![CDATA[ <b>x</b> ]]></tlt></wml>", {"<b>x</b>"}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        ScrollMessageList list;
        EXPECT_TRUE(list.read(bytes(c.document))) << c.name;
        EXPECT_EQ(list.scrollInfo, c.info) << c.name;
        EXPECT_EQ(list.scrollColor, c.colour) << c.name;
        EXPECT_EQ(list.scrollType, c.type) << c.name;
        EXPECT_EQ(list.scrollSpeed, c.speed) << c.name;
    }
}

TEST(ScrollMessageListTest, AMalformedDocumentKeepsWhatWasReadBeforeTheFault)
{
    ScrollMessageList list;
    ASSERT_TRUE(list.read(bytes("<wml><tlt t=\"1\" s=\"2\">old</tlt></wml>")));
    // The start of wml empties the lists, so "old" is gone. The second message breaks at its end
    // tag: its text is dropped, but its pace "0" was already taken from the start tag.
    EXPECT_FALSE(
        list.read(bytes("<wml><tlt t=\"3\" c=\"00FF00\">one</tlt><tlt s=\"0\">two</tl></wml>")));
    EXPECT_EQ(list.scrollInfo, (Texts{"one"}));
    EXPECT_EQ(list.scrollType, (Texts{"3"}));
    EXPECT_EQ(list.scrollSpeed, (Texts{"0"}));
    EXPECT_EQ(list.scrollColor, (Texts{"00FF00"}));

    // Broken before the root: nothing read, nothing emptied.
    EXPECT_FALSE(list.read(bytes("\x01garbage")));
    EXPECT_EQ(list.scrollInfo, (Texts{"one"}));
}

TEST(ScrollMessageListTest, WithoutARootStartTheMessagesAreAddedToThoseHeld)
{
    ScrollMessageList list;
    ASSERT_TRUE(list.read(bytes("<wml><tlt t=\"1\">a</tlt></wml>")));
    // Only a wml root empties the lists; under a root of another name the messages still count and
    // go behind "a".
    ASSERT_TRUE(list.read(bytes("<list><tlt t=\"2\">b</tlt></list>")));
    EXPECT_EQ(list.scrollInfo, (Texts{"a", "b"}));
    EXPECT_EQ(list.scrollType, (Texts{"1", "2"}));
}

TEST(ScrollMessageListTest, ADocumentTypeIsRefusedSoNoEntityIsExpanded)
{
    ScrollMessageList list;
    EXPECT_FALSE(
        list.read(bytes("<!DOCTYPE wml [<!ENTITY big \"xxxxxxxx\">]><wml><tlt>&big;</tlt></wml>")));
    EXPECT_TRUE(list.scrollInfo.empty());
}

}  // namespace
