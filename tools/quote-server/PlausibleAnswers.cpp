#include "quote-server/PlausibleAnswers.h"

#include "quote-server/QuoteServer.h"
#include "quote-server/answers/MinuteAnswers.h"
#include "quote-server/answers/QuoteAnswers.h"
#include "quote-server/answers/ServerListAnswers.h"

void installPlausibleAnswers(QuoteServer& server)
{
    installMinuteAnswers(server);
    installQuoteAnswers(server);
    installServerListAnswers(server);
}
