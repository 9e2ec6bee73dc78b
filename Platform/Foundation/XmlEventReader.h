#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reads an XML document front to back and tells a delegate what it meets as it meets it: the
// start of an element with its attributes, each piece of character data, the end of an element.
// Nothing of the document is kept.
//
// Documents come from servers and are untrusted: nothing is ever fetched from the network, no
// entity is expanded, and a document type declaration (where entities would be declared) stops
// the reading as an error. Namespaces are not processed: names are reported as written,
// "prefix:name" included, and namespace declarations are not reported as attributes.
class XmlEventReader {
public:
    struct Attribute {
        std::string name;
        std::string value;
        bool operator==(const Attribute&) const = default;
    };

    // The events of one document, in document order. Character data may come in several pieces
    // (around a character reference, for instance); CDATA sections come as character data.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void didStartElement(
            const std::string& name, const std::vector<Attribute>& attributes) = 0;
        virtual void foundCharacters(std::string_view text) = 0;
        virtual void didEndElement(const std::string& name) = 0;
    };

    explicit XmlEventReader(Delegate& delegate)
        : delegate_(delegate)
    {
    }

    // Reads the whole document. False when it is not well-formed or declares a document type;
    // the events up to the fault have been reported, and error() says what was wrong.
    bool parse(std::span<const uint8_t> document);
    const std::string& error() const { return error_; }

private:
    struct Callbacks;

    Delegate& delegate_;
    std::string error_;
};
