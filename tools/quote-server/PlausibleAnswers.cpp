#include "quote-server/PlausibleAnswers.h"

#include "quote-server/QuoteServer.h"

void installPlausibleAnswers([[maybe_unused]] QuoteServer& server)
{
    // One call per message family, e.g. installMinuteAnswers(server), as the families land.
}
