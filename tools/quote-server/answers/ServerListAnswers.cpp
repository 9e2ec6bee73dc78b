/*
 * Answers the server list request with one quote server, on the loopback address and this server's
 * port.
 */
#include "quote-server/answers/ServerListAnswers.h"

#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"

#include <string>

namespace {

constexpr uint16_t kServerListType = 1000;

} // namespace

void installServerListAnswers(QuoteServer& server)
{
    // The port is read on each request through the reference, so the server must outlive the
    // handler.
    server.setHandler(kServerListType, [&server](const QuoteRequest& request) {
        AnswerBody body;
        body.i16(1).text("127.0.0.1:" + std::to_string(server.port()));
        body.i16(0);
        body.text("欢迎使用鸿岳期货").text("").text("");
        body.i8(0).i8(0);
        return std::vector{QuoteReply::answer(request, body.bytes())};
    });
}
