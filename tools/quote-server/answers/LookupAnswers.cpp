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

bool matches(const PlausibleMarket::Security& security, std::string_view text)
{
    const std::string_view code(security.code);
    return code.starts_with(text) || code.substr(2).starts_with(text) ||
        security.name.find(text) != std::string::npos;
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

std::optional<std::vector<uint8_t>> severalMatches(std::string_view text)
{
    for (const PlausibleMarket::Security& security : PlausibleMarket::shared().securities()) {
        if (security.code == text)
            return std::nullopt;
    }
    if (matching(text).size() < 2)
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
