// The quote server on its own, for local runs of the client: plausible answers on 127.0.0.1 until
// interrupted. Usage: quote-server [--port N]   (default 12346; 0 picks a free port)
#include "Foundation/Log.h"
#include "quote-server/PlausibleAnswers.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/StopSignal.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr long kDefaultPort = 12346;

bool parsePort(int argc, char** argv, long& port)
{
    port = kDefaultPort;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") != 0 || i + 1 == argc)
            return false;
        const char* text = argv[++i];
        char* end = nullptr;
        port = std::strtol(text, &end, 10);
        if (end == text || *end != '\0' || port < 0 || port > 65535)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    long port = 0;
    if (!parsePort(argc, argv, port)) {
        hylog("usage: quote-server [--port N]");
        return 2;
    }
    blockStopSignals();

    QuoteServer server;
    installPlausibleAnswers(server);
    if (!server.start(uint16_t(port)))
        return 1;
    hylog("quote-server: listening on 127.0.0.1:%u", unsigned(server.port()));
    waitForStopSignal();
    server.stop();
    return 0;
}
