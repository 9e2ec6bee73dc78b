// The quote server on its own, for local runs of the client: plausible answers on 127.0.0.1 until
// interrupted. Usage: quote-server [--port N] [--seed N] [--session full|morning] [--clock HH:MM]
//                     [--extras full|empty] [--trends plain|compressed]
//                     [--skip TYPE:N]... [--late TYPE:N:SECONDS]...
//   --port     default 12346; 0 picks a free port
//   --seed     another market than the default one: other share and contract codes and list
//              lengths, around the same indexes and futures classes
//   --session  "morning": the day so far ends at 11:30, as at mid-day (default "full")
//   --clock    the day so far ends at this minute of the sessions (09:30 to 15:00); a minute
//              from 09:00 to 09:29 plays the market before its open: previous closes, no trade
//   --extras   "empty": large orders, Level-2, the commentary, registration and the own-stock
//              synchronisation answered with empty bodies (default "full")
//   --trends   "compressed": incremental minute-trend requests answered with the whole day
//              compressed, as the first request is (default "plain")
//   --skip     the Nth answer of the message type is never sent
//   --late     the Nth answer of the message type goes SECONDS after its request came; the
//              connection answers nothing else meanwhile
#include "Foundation/Log.h"
#include "quote-server/PlausibleAnswers.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/ServerOptions.h"
#include "quote-server/StopSignal.h"
#include "quote-server/answers/PlausibleMarket.h"

#include <optional>

int main(int argc, char** argv)
{
    const std::optional<ServerOptions> options = parseServerOptions(argc, argv);
    if (!options) {
        hylog("usage: quote-server [--port N] [--seed N] [--session full|morning] [--clock HH:MM] "
              "[--extras full|empty] [--trends plain|compressed] [--skip TYPE:N]... "
              "[--late TYPE:N:SECONDS]...");
        return 2;
    }
    blockStopSignals();

    PlausibleMarket::choose(options->market);
    QuoteServer server;
    installPlausibleAnswers(server, options->manner);
    for (const ServerOptions::LateAnswer& late : options->lateAnswers) {
        if (late.seconds)
            server.delayAnswer(late.type, late.nth, std::chrono::seconds(*late.seconds));
        else
            server.skipAnswer(late.type, late.nth);
    }
    if (!server.start(uint16_t(options->port)))
        return 1;
    hylog("quote-server: listening on 127.0.0.1:%u", unsigned(server.port()));
    waitForStopSignal();
    server.stop();
    return 0;
}
