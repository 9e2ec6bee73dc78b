/*
 * Fills a QuoteServer with scripted handlers, one message family at a time, and can then overwrite
 * some of them with empty answers. The state it changes here is the server's table of handlers,
 * which holds one handler per message type, so a later registration for a type replaces an earlier
 * one. That makes the order matter: the emptying pass has to come after the installers.
 */
#include "quote-server/PlausibleAnswers.h"

#include "Protocol/MessageType.h"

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

namespace {

// The messages a server that serves no extras answers with an empty body.
constexpr uint16_t kExtras[] = {
    MessageType::kIndexBigInfo,
    MessageType::kLevel2BuySellInfo,
    MessageType::kDelegateQueue,
    MessageType::kLevel2DDX,
    MessageType::kLevel2DDY,
    MessageType::kLevel2DDZ,
    MessageType::kLevel2MinDDX,
    MessageType::kLevel2MinDiffer,
    MessageType::kLevel2BuySellVol,
    MessageType::kStockScatter,
    MessageType::kCapitalLine,
    MessageType::kCapitalInfo,
    MessageType::kLevel2Scatter,
    MessageType::kBSPoint,
    MessageType::kStockRelInfo,
    MessageType::kStockRelInfoList,
    MessageType::kUserReg,
    MessageType::kValidReg,
    MessageType::kCrmSelfStock,
    MessageType::kSelStockByPhone,
    MessageType::kSelStockByName,
};

}  // namespace

void installPlausibleAnswers(QuoteServer& server, const AnswerManner& manner)
{
    installAccountAnswers(server);
    installMinuteAnswers(server, manner.trendsCompressed);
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
    if (manner.extrasEmpty) {
        for (const uint16_t type : kExtras) {
            // An empty body still goes out as a packet, a 7-byte header that declares 0 body
            // bytes, so a client waiting for this type gets its reply; with no handler it would
            // get nothing. The lambda captures nothing and takes the tag and type from the
            // request, so the same one serves each type in the list.
            server.setHandler(type, [](const QuoteRequest& request) {
                return std::vector{QuoteReply::answer(request, {})};
            });
        }
    }
}
