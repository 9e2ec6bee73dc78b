#include "Foundation/XmlEventReader.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <memory>

namespace {

struct ReadState {
    XmlEventReader::Delegate& delegate;
    std::string& error;
    xmlParserCtxtPtr context = nullptr;
    bool refused = false;
};

ReadState& stateOf(void* context)
{
    return *static_cast<ReadState*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

std::string text(const xmlChar* chars)
{
    return chars ? std::string(reinterpret_cast<const char*>(chars)) : std::string();
}

std::string qualifiedName(const xmlChar* localName, const xmlChar* prefix)
{
    return prefix ? text(prefix) + ":" + text(localName) : text(localName);
}

// Without entity substitution the parser writes every ampersand of an attribute value (from
// "&amp;" or "&#38;" alike) as "&#38;", and no other "&" can be left in a value, so each such
// run stands for one ampersand.
std::string attributeValue(const xmlChar* begin, const xmlChar* end)
{
    static constexpr std::string_view kAmpersand = "&#38;";
    const std::string_view raw(reinterpret_cast<const char*>(begin), std::size_t(end - begin));
    std::string value;
    value.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        const bool ampersand = raw.compare(at, kAmpersand.size(), kAmpersand) == 0;
        value += raw[at];
        at += ampersand ? kAmpersand.size() : 1;
    }
    return value;
}

}  // namespace

struct XmlEventReader::Callbacks {
    static void startElement(void* context, const xmlChar* localName, const xmlChar* prefix,
        const xmlChar*, int, const xmlChar**, int count, int, const xmlChar** fields)
    {
        // Five fields an attribute: local name, prefix, namespace, value start, value end.
        std::vector<Attribute> attributes;
        for (int i = 0; i < count; ++i) {
            const xmlChar** field = fields + 5 * i;
            attributes.push_back(
                {qualifiedName(field[0], field[1]), attributeValue(field[3], field[4])});
        }
        stateOf(context).delegate.didStartElement(qualifiedName(localName, prefix), attributes);
    }

    static void endElement(
        void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*)
    {
        stateOf(context).delegate.didEndElement(qualifiedName(localName, prefix));
    }

    static void characters(void* context, const xmlChar* chars, int length)
    {
        stateOf(context).delegate.foundCharacters(
            std::string_view(reinterpret_cast<const char*>(chars), std::size_t(length)));
    }

    // Entities are declared in the document type; refusing it leaves none to expand or fetch.
    static void documentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        ReadState& state = stateOf(context);
        state.refused = true;
        if (state.error.empty())
            state.error = "document type declarations are refused";
        xmlStopParser(state.context);
    }

    // The error record is const in newer libraries; the parameter follows the one installed.
    template <typename ErrorRecord> static void failure(void* context, ErrorRecord* error)
    {
        if (!context || !error)
            return;
        std::string& message = stateOf(context).error;
        if (message.empty() && error->message)
            message = "line " + std::to_string(error->line) + ": " + error->message;
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
    }
};

bool XmlEventReader::parse(std::span<const uint8_t> document)
{
    error_.clear();
    if (document.size() > std::size_t(INT_MAX)) {
        error_ = "document too large";
        return false;
    }
    xmlInitParser();
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &Callbacks::startElement;
    handler.endElementNs = &Callbacks::endElement;
    handler.characters = &Callbacks::characters;
    handler.ignorableWhitespace = &Callbacks::characters;
    handler.internalSubset = &Callbacks::documentType;
    handler.serror = &Callbacks::failure;

    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(
        xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr), &xmlFreeParserCtxt);
    if (!context) {
        error_ = "no parser";
        return false;
    }
    ReadState state{delegate_, error_, context.get()};
    // The callbacks get the parser context (no user data was given), and find the state in it.
    context->_private = &state;
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET);
    xmlParseChunk(
        context.get(), reinterpret_cast<const char*>(document.data()), int(document.size()), 1);
    const bool wellFormed = context->wellFormed && !state.refused;
    if (!wellFormed && error_.empty())
        error_ = "not well-formed";
    return wellFormed;
}
