// The quote server on its own, for local runs of the client: plausible answers on 127.0.0.1 until
// interrupted. Usage: quote-server [--port N] [--seed N] [--session full|morning]
//   --port     default 12346; 0 picks a free port
//   --seed     another market than the default one: other share and contract codes and list
//              lengths, around the same indexes and futures classes
//   --session  "morning": the day so far ends at 11:30, as at mid-day (default "full")
#include "Foundation/Log.h"
#include "quote-server/PlausibleAnswers.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/StopSignal.h"
#include "quote-server/answers/PlausibleMarket.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr long kDefaultPort = 12346;

struct ServerOptions {
    long port = kDefaultPort;
    PlausibleMarket::Choice market;
};

// A whole decimal number in [0, most]; none for anything else.
std::optional<long> parseNumber(const char* text, long most)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > most)
        return std::nullopt;
    return value;
}

// Nothing when the arguments are not understood.
std::optional<ServerOptions> parseOptions(int argc, char** argv)
{
    ServerOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* value = argv[i + 1];
        if (std::strcmp(argv[i], "--port") == 0) {
            const std::optional<long> port = parseNumber(value, 65535);
            if (!port)
                return std::nullopt;
            options.port = *port;
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            const std::optional<long> seed = parseNumber(value, 0xffffffffL);
            if (!seed)
                return std::nullopt;
            options.market.seed = uint32_t(*seed);
        } else if (std::strcmp(argv[i], "--session") == 0 &&
            (std::strcmp(value, "full") == 0 || std::strcmp(value, "morning") == 0)) {
            options.market.morningOnly = std::strcmp(value, "morning") == 0;
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0)
        return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<ServerOptions> options = parseOptions(argc, argv);
    if (!options) {
        hylog("usage: quote-server [--port N] [--seed N] [--session full|morning]");
        return 2;
    }
    blockStopSignals();

    PlausibleMarket::choose(options->market);
    QuoteServer server;
    installPlausibleAnswers(server);
    if (!server.start(uint16_t(options->port)))
        return 1;
    hylog("quote-server: listening on 127.0.0.1:%u", unsigned(server.port()));
    waitForStopSignal();
    server.stop();
    return 0;
}
