#include "Market/CustomClasses/ScrollMessageList.h"

#include "Foundation/XmlEventReader.h"

#include <optional>
#include <string_view>

namespace {

// The code point a UTF-8 sequence starts or ends with, and its length in bytes; a broken
// sequence counts as one byte that matches nothing.
struct Edge {
    char32_t point = 0xFFFD;
    std::size_t length = 1;
};

Edge firstPoint(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6               ? 2
        : (lead >> 4) == 0xE               ? 3
        : (lead >> 3) == 0x1E              ? 4
                                           : 0;
    if (length == 0 || length > text.size())
        return {};
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return {};
        point = (point << 6) | (next & 0x3F);
    }
    return {point, length};
}

Edge lastPoint(std::string_view text)
{
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 &&
        (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    const Edge edge = firstPoint(text.substr(start));
    return edge.length == text.size() - start ? edge : Edge{};
}

bool isBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x85 ||
        c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
        c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string_view trimmed(std::string_view text, bool (*drop)(char32_t))
{
    while (!text.empty()) {
        const Edge edge = firstPoint(text);
        if (!drop(edge.point))
            break;
        text.remove_prefix(edge.length);
    }
    while (!text.empty()) {
        const Edge edge = lastPoint(text);
        if (!drop(edge.point))
            break;
        text.remove_suffix(edge.length);
    }
    return text;
}

// Applies the reading rules as the parser reports the document.
class MessageCollector : public XmlEventReader::Delegate {
public:
    explicit MessageCollector(ScrollMessageList& list)
        : list_(list)
    {
    }

    void didStartElement(
        const std::string& name, const std::vector<XmlEventReader::Attribute>& attributes) override
    {
        if (name == "wml") {
            list_ = {};
        } else if (name == "tlt") {
            for (const auto& attribute : attributes) {
                if (std::vector<std::string>* values = listFor(attribute.name))
                    values->push_back(attribute.value);
            }
        }
    }

    // Each piece is trimmed on its own, so blanks at the seams of pieces (around an entity) go.
    // The collection starts with the first piece, blank or not: a message of blanks alone is an
    // empty message, which keeps the later messages on their own colours.
    void foundCharacters(std::string_view text) override
    {
        if (!collected_) {
            collected_.emplace();
            collected_->reserve(100);
        }
        collected_->append(trimmed(trimmed(text, isBlank), isControl));
    }

    void didEndElement(const std::string& name) override
    {
        if (name == "tlt" && collected_)
            list_.scrollInfo.push_back(std::move(*collected_));
        collected_.reset();
    }

private:
    std::vector<std::string>* listFor(const std::string& attribute)
    {
        if (attribute == "t")
            return &list_.scrollType;
        if (attribute == "s")
            return &list_.scrollSpeed;
        if (attribute == "c")
            return &list_.scrollColor;
        return nullptr;
    }

    ScrollMessageList& list_;
    std::optional<std::string> collected_;
};

}  // namespace

bool ScrollMessageList::read(std::span<const uint8_t> document)
{
    MessageCollector collector(*this);
    return XmlEventReader(collector).parse(document);
}
