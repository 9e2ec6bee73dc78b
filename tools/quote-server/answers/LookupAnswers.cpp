#include "quote-server/answers/LookupAnswers.h"

#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/PlausibleMarket.h"
#include "quote-server/answers/RequestFields.h"

#include <string_view>

namespace {

constexpr uint16_t kKeyQueryType = 2000;
constexpr uint16_t kSecurityQueryType = 2943;

bool matches(const PlausibleMarket::Security& security, std::string_view text)
{
    const std::string_view code(security.code);
    return code.starts_with(text) || code.substr(2).starts_with(text) ||
           security.name.find(text) != std::string::npos;
}

// The security query also tells each security's kind.
std::vector<uint8_t> lookup(std::string_view text, bool withKind)
{
    std::vector<const PlausibleMarket::Security*> found;
    if (!text.empty()) {
        for (const PlausibleMarket::Security& security : PlausibleMarket::shared().securities()) {
            if (matches(security, text))
                found.push_back(&security);
        }
    }
    AnswerBody body;
    body.i16(int16_t(found.size()));
    for (const PlausibleMarket::Security* security : found) {
        body.text(security->code).text(security->name);
        if (withKind)
            body.i8(security->type);
    }
    return body.bytes();
}

} // namespace

void installLookupAnswers(QuoteServer& server)
{
    for (const uint16_t type : {kKeyQueryType, kSecurityQueryType}) {
        server.setHandler(type, [](const QuoteRequest& request) -> std::vector<QuoteReply> {
            const std::string text = RequestFields(request.body).code();
            return {QuoteReply::answer(request, lookup(text, request.type == kSecurityQueryType))};
        });
    }
}
