// Any bytes handed to the readers of the fund lists, fund pages and exchange rates: the first
// byte picks the reader, the rest is the body. No reader may read outside the body, and a record
// it accepts must format without fault.
#include "FuzzEngine.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"
#include "Market/DataProvider/Funds/FundFamily.h"
#include "Market/DataProvider/OpenFundHoldItem.h"
#include "Market/DataProvider/OpenFundList.h"
#include "Market/DataProvider/OpenFundNewsItem.h"
#include "Market/DataProvider/OpenFundSharesItem.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/DataProvider/OpenFundStructItem.h"
#include "Market/DataProvider/OpenFundTrendItem.h"
#include "Market/DataProvider/RMBRateItem.h"

namespace {

using namespace AnswerRouting;

// Feeds one input to one fund or exchange-rate reader and, if the reader accepts it, formats the
// lists the engine then holds. The first byte, modulo the table size, is the position in this
// table, so adding, removing or moving an entry changes which reader a saved input reaches.
// Nothing is compared here: a run fails only through a fault in the reader or in a formatting
// call.
constexpr Read kParsers[] = {
    body<&FundFamily::parseOpenFundList>,
    body<&FundFamily::parseOpenFundMoneyList>,
    body<&FundFamily::parseOpenFundInfo>,
    body<&FundFamily::parseOpenFundTrend>,
    body<&FundFamily::parseOpenFundHolderStock>,
    body<&FundFamily::parseOpenFundShares>,
    body<&FundFamily::parseOpenFundStruct>,
    body<&FundFamily::parseOpenFundDetail>,
    body<&FundFamily::parseOpenNewsList>,
    body<&FundFamily::parseOpenNewsCentent>,
    body<&ExchangeRateFamily::parseRMBRate>,
};

// Walks the fund, money-fund and rate lists whichever reader ran; an empty list is simply passed
// over. The strings are dropped, as only the calls matter.
void formatLists(DataEngine& e)
{
    for (auto& row : e.funds().openfundstocklist) {
        row->getValueString();
        row->getlastValueString();
        row->getNumValueString();
        row->getDateString();
        row->getZFString();
        row->getZFColor();
    }
    for (auto& row : e.funds().openfundmoneylist) {
        row->getValueString();
        row->getVValueString();
        row->getDateString();
    }
    for (auto& rate : e.rmbRates().rmbratelist)
        rate->getValueString();
}

// Does the same for the trend, holding, share and structure lists. Entries are used without a null
// test, so a reader must not leave a null one in a list.
void formatPages(DataEngine& e)
{
    for (auto& point : e.funds().openfundtrendlist) {
        point->getDateString();
        point->getValueString();
        point->getLastValueString();
    }
    for (auto& item : e.funds().openfundholdlist) {
        item->getPreStockString();
        item->getFundDiffPerString();
    }
    for (auto& item : e.funds().openfundshareslist) {
        item->getDateString();
        item->getNumStockString();
    }
    for (auto& item : e.funds().openfundstructlist) {
        item->getStockPerString();
        item->getPrivatePerString();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The selector byte must exist before it is read. An input of one byte goes on, and its reader
    // gets an empty body.
    if (size == 0)
        return 0;
    DataEngine& e = fuzzEngine("m7-parsers-fuzz");
    // With 11 entries, byte 10 picks parseRMBRate, and 255 leaves 2, which is parseOpenFundInfo.
    const Read parse = kParsers[data[0] % std::size(kParsers)];
    if (parse(e, Answer{.body = {data + 1, size - 1}})) {
        formatLists(e);
        formatPages(e);
    }
    return 0;
}
