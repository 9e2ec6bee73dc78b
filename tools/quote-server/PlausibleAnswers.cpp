#include "quote-server/PlausibleAnswers.h"

#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AccountAnswers.h"
#include "quote-server/answers/AttentionAnswers.h"
#include "quote-server/answers/ChartMarkAnswers.h"
#include "quote-server/answers/FundAnswers.h"
#include "quote-server/answers/FuturesAnswers.h"
#include "quote-server/answers/ImportantIndexAnswers.h"
#include "quote-server/answers/IndexAnalysisAnswers.h"
#include "quote-server/answers/IndexAnswers.h"
#include "quote-server/answers/KLineAnswers.h"
#include "quote-server/answers/Level2Answers.h"
#include "quote-server/answers/ListAnswers.h"
#include "quote-server/answers/LookupAnswers.h"
#include "quote-server/answers/MinuteAnswers.h"
#include "quote-server/answers/OwnStockAnswers.h"
#include "quote-server/answers/QuoteAnswers.h"
#include "quote-server/answers/RegistrationAnswers.h"
#include "quote-server/answers/ServiceTextAnswers.h"
#include "quote-server/answers/StockPoolAnswers.h"

void installPlausibleAnswers(QuoteServer& server)
{
    installAccountAnswers(server);
    installMinuteAnswers(server);
    installQuoteAnswers(server);
    installKLineAnswers(server);
    installIndexAnswers(server);
    installLookupAnswers(server);
    installFundAnswers(server);
    installLevel2Answers(server);
    installIndexAnalysisAnswers(server);
    installFuturesAnswers(server);
    installListAnswers(server);
    installImportantIndexAnswers(server);
    installRegistrationAnswers(server);
    installOwnStockAnswers(server);
    installServiceTextAnswers(server);
    installChartMarkAnswers(server);
    installAttentionAnswers(server);
    installStockPoolAnswers(server);
}
