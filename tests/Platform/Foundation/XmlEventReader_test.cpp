/*
 * Checks the XML reader by logging its callbacks as strings and comparing the log with the
 * expected sequence. The helper read() runs one document through a fresh reader and delegate and
 * returns the result, the events and the error text together. Events delivered before a fault stay
 * in the log, so failed documents are checked for them too.
 */
#include "Foundation/XmlEventReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Notes each event as text: "<name a=v>", "'text'", "</name>".
class EventLog : public XmlEventReader::Delegate {
public:
    Events events;

    void didStartElement(
        const std::string& name, const std::vector<XmlEventReader::Attribute>& attributes) override
    {
        std::string event = "<" + name;
        for (const auto& [key, value] : attributes)
            event += " " + key + "=" + value;
        events.push_back(event + ">");
    }
    void foundCharacters(std::string_view text) override
    {
        std::string event = "'";
        // The characters are copied into the event at once, so the log does not depend on the
        // reader's buffer after the callback returns.
        event.append(text).push_back('\'');
        events.push_back(event);
    }
    void didEndElement(const std::string& name) override { events.push_back("</" + name + ">"); }
};

// Only a view of the same bytes: the document has to stay alive until parsing is done.
std::span<const uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

struct Read {
    bool ok;
    Events events;
    std::string error;
};

Read read(std::string_view document)
{
    EventLog log;
    // Declared after the log it reports to, so it is destroyed first.
    XmlEventReader reader(log);
    const bool ok = reader.parse(bytesOf(document));
    return {ok, log.events, reader.error()};
}

TEST(XmlEventReader, ReportsElementsAttributesAndTextInDocumentOrder)
{
    const Read r = read("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<wml><tlt t=\"0\" s='1' c=\"FF0000\">沪指 A &amp; "
                        "B</tlt><tlt>x<![CDATA[<y>]]></tlt></wml>");
    ASSERT_TRUE(r.ok) << r.error;
    // Text may arrive in pieces: the entity splits "沪指 A & B" into three events, and the CDATA
    // section comes apart from the "x" before it. A delegate that wants the whole text has to join
    // them.
    EXPECT_EQ(r.events,
        (Events{"<wml>", "<tlt t=0 s=1 c=FF0000>", "'沪指 A '", "'&'", "' B'", "</tlt>", "<tlt>",
            "'x'", "'<y>'", "</tlt>", "</wml>"}));
}

TEST(XmlEventReader, NamesAreReportedAsWrittenAndAmpersandsDecodedInValues)
{
    // Decoding happens once: the last "&#38;" becomes "&", and the "#38;" after it stays as it is,
    // giving "&#38;" in the value. The namespace declaration is not reported as an attribute.
    const Read r = read("<a:wml xmlns:a=\"urn:x\" a:k=\"1 &amp; 2 &#38; 3 &lt;&#38;#38;\"/>");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.events, (Events{"<a:wml a:k=1 & 2 & 3 <&#38;>", "</a:wml>"}));
}

TEST(XmlEventReader, ADeclaredEncodingIsReadAsUtf8)
{
    // D6 D0 is one character in GBK but not valid UTF-8, so it comes out right only if the
    // declared encoding is applied.
    const std::string gbk = "<?xml version=\"1.0\" encoding=\"GBK\"?><t>\xD6\xD0</t>";
    const Read r = read(gbk);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.events, (Events{"<t>", "'中'", "</t>"}));
}

TEST(XmlEventReader, FaultsStopTheReadingAfterTheEventsBeforeThem)
{
    struct Case {
        const char* document;
        Events before;
    };
    // In the first document the fault is the closing tag that does not match the open "tlt", so
    // "b" has already been reported. An empty document is a fault as well, with no events.
    const Case cases[] = {
        {"<wml><tlt>a</tlt><tlt>b</wml>", {"<wml>", "<tlt>", "'a'", "</tlt>", "<tlt>", "'b'"}},
        {"<wml><tlt>&nope;</tlt></wml>", {"<wml>", "<tlt>"}},
        {"", {}},
        {"\xFF\xFE\x00<", {}},
        // Entities are declared in a document type, which is refused: nothing is expanded or fetched.
        {"<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]><w>&b;</w>",
            {}},
        {"<!DOCTYPE w SYSTEM \"http://127.0.0.1:1/w.dtd\"><w/>", {}},
        {"<!DOCTYPE w [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><w>&x;</w>", {}},
    };
    for (const Case& c : cases) {
        const Read r = read(c.document);
        EXPECT_FALSE(r.ok) << c.document;
        EXPECT_FALSE(r.error.empty()) << c.document;
        EXPECT_EQ(r.events, c.before) << c.document;
    }
}

}  // namespace
