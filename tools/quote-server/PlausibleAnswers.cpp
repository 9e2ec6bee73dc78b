#include "quote-server/PlausibleAnswers.h"

#include "quote-server/QuoteServer.h"
#include "quote-server/answers/IndexAnswers.h"
#include "quote-server/answers/KLineAnswers.h"
#include "quote-server/answers/ListAnswers.h"
#include "quote-server/answers/LookupAnswers.h"
#include "quote-server/answers/MinuteAnswers.h"
#include "quote-server/answers/QuoteAnswers.h"

void installPlausibleAnswers(QuoteServer& server)
{
    installMinuteAnswers(server);
    installQuoteAnswers(server);
    installKLineAnswers(server);
    installIndexAnswers(server);
    installLookupAnswers(server);
    installListAnswers(server);
}
