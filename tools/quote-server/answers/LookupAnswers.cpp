#include "quote-server/answers/LookupAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

// Latin letters in capitals; every other byte, those of Chinese characters among them, as it is.
std::string inCapitals(std::string_view text)
{
    std::string capitals(text);
    for (char& c : capitals) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return capitals;
}

bool codeStartsWith(const PlausibleMarket::Security& security, std::string_view text)
{
    const std::string_view code(security.code);
    return code.starts_with(text) || code.substr(2).starts_with(text);
}

// What a user types to find a security: the start of its code, with or without the market
// prefix, a part of its name, or the start of its name's initials; Latin letters in either case.
bool matches(const PlausibleMarket::Security& security, std::string_view text)
{
    const std::string typed = inCapitals(text);
    return codeStartsWith(security, typed) || security.initials.starts_with(typed) ||
        inCapitals(security.name).find(typed) != std::string::npos;
}

std::vector<const PlausibleMarket::Security*> matching(std::string_view text)
{
    std::vector<const PlausibleMarket::Security*> found;
    if (!text.empty()) {
        for (const PlausibleMarket::Security& security : PlausibleMarket::shared().securities()) {
            if (matches(security, text))
                found.push_back(&security);
        }
    }
    return found;
}

// The security query also tells each security's kind.
std::vector<uint8_t> lookup(std::string_view text, bool withKind)
{
    const std::vector<const PlausibleMarket::Security*> found = matching(text);
    AnswerBody body;
    body.i16(int16_t(found.size()));
    for (const PlausibleMarket::Security* security : found) {
        body.text(security->code).text(security->name);
        if (withKind)
            body.i8(security->type);
    }
    return body.bytes();
}

}  // namespace

std::optional<std::vector<uint8_t>> searchMatches(std::string_view text)
{
    for (const PlausibleMarket::Security& security : PlausibleMarket::shared().securities()) {
        if (security.code == text)
            return std::nullopt;
    }
    const std::vector<const PlausibleMarket::Security*> found = matching(text);
    const bool oneByItsCode = found.size() == 1 && codeStartsWith(*found.front(), text);
    if (found.empty() || oneByItsCode)
        return std::nullopt;
    return lookup(text, true);
}

void installLookupAnswers(QuoteServer& server)
{
    for (const uint16_t type : {MessageType::kKeyQuery, MessageType::kSecurityQuery}) {
        server.setHandler(type, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            const std::string text = RequestFields(request.body).code();
            return {QuoteReply::answer(
                request, lookup(text, request.type == MessageType::kSecurityQuery))};
        });
    }
}
