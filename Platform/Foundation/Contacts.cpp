/*
 * Builds the address book from vCard text. load reads the file up to a size limit and hands the
 * bytes to parse, which undoes the line folding, splits each line at its first colon and gathers
 * fields into one open card until its END line. The resulting list replaces people_, which callers
 * then see through people(). Phones and emails get identifiers by position, which
 * valueWithIdentifier looks up again.
 */
#include "Foundation/Contacts.h"

#include "Foundation/FileIO.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace {

std::string lower(std::string text)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // the bytes of UTF-8 text are where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Lines with the folding undone: a line that begins with a space or a tab continues the last.
std::vector<std::string> unfoldedLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line(text.substr(at, end - at));
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Only the one folding character is dropped: "NOTE:ab" followed by " cd" gives
        // "NOTE:abcd". A folded line at the very start has nothing to continue and stands alone.
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
            lines.back() += line.substr(1);
        } else {
            lines.push_back(std::move(line));
        }
        at = end + 1;
    }
    return lines;
}

// "TEL;TYPE=CELL,VOICE" gives "tel" and the first type, lower case.
void splitName(const std::string& head, std::string& name, std::string& type)
{
    const size_t semicolon = head.find(';');
    name = lower(head.substr(0, semicolon));
    // A group prefix is dropped, so "item1.TEL" is read as "tel".
    if (const size_t group = name.find('.'); group != std::string::npos) {
        name = name.substr(group + 1);
    }
    type.clear();
    if (semicolon == std::string::npos) {
        return;
    }
    const std::string params = lower(head.substr(semicolon + 1));
    const size_t key = params.find("type=");
    // Without "type=" the parameters themselves are taken, so the bare form "TEL;CELL" gives
    // "cell".
    const std::string rest = key != std::string::npos ? params.substr(key + 5) : params;
    type = rest.substr(0, rest.find_first_of(",;"));
}

std::string nameFromStructured(const std::string& value)
{
    // N: family;given;additional;prefix;suffix
    const size_t first = value.find(';');
    const std::string family = value.substr(0, first);
    // In "Li;Wei;;;" the semicolons stand at 2 and 6, so the given name has 6 - 2 - 1 = 3
    // characters and the result is "LiWei", joined without a space. With no second semicolon the
    // length is huge and substr takes the rest.
    const std::string given = first == std::string::npos
        ? std::string()
        : value.substr(first + 1, value.find(';', first + 1) - first - 1);
    return family + given;
}

}  // namespace

Contacts& Contacts::shared()
{
    static Contacts contacts;
    return contacts;
}

std::string Contacts::load(const std::string& path)
{
    // Emptied first, so that a failed load leaves no people from an earlier file.
    people_.clear();
    const std::optional<std::string> bytes = FileIO::readUnlogged(path, kMaxFileBytes);
    if (!bytes && errno == EFBIG)
        return "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    if (!bytes)
        return std::string("cannot be read: ") + std::strerror(errno);
    people_ = parse(*bytes);
    if (people_.empty())
        return "not a vCard file: it holds no card (BEGIN:VCARD ... END:VCARD) with a name";
    return {};
}

std::vector<ContactPerson> Contacts::parse(std::string_view text)
{
    std::vector<ContactPerson> people;
    std::optional<ContactPerson> card;
    std::string structuredName;
    for (const std::string& line : unfoldedLines(text)) {
        // Only the first colon separates, so a value may hold more: "TEL:tel:123" keeps "tel:123".
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        std::string name;
        std::string type;
        splitName(line.substr(0, colon), name, type);
        const std::string value = line.substr(colon + 1);
        // A BEGIN inside an open card starts afresh and drops the unfinished one. A card still
        // open at the end of the text is dropped too.
        if (name == "begin" && lower(value) == "vcard") {
            card.emplace();
            structuredName.clear();
        } else if (!card) {
            continue;
        } else if (name == "end") {
            // N waits in structuredName until the card ends, so a non-empty FN wins whichever of
            // the two comes first.
            if (card->name.empty()) {
                card->name = structuredName;
            }
            // Once the limit is reached, further cards are parsed but not kept.
            if (!card->name.empty() && people.size() < kMaxPeople) {
                people.push_back(std::move(*card));
            }
            card.reset();
        } else if (name == "fn") {
            card->name = value;
        } else if (name == "n") {
            structuredName = nameFromStructured(value);
        } else if (name == "tel") {
            // Phones and emails each count from 0, so an identifier means something only together
            // with the list it came from.
            card->phones.push_back({int(card->phones.size()), type, value});
        } else if (name == "email") {
            card->emails.push_back({int(card->emails.size()), type, value});
        } else if (name == "bday") {
            card->birthday = value;
        }
    }
    return people;
}

std::optional<std::string> Contacts::valueWithIdentifier(
    const std::vector<ContactValue>& values, int identifier)
{
    const auto found = std::find_if(values.begin(), values.end(),
        [identifier](const ContactValue& v) { return v.identifier == identifier; });
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->value;
}
