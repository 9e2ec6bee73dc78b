#include "Market/DataProvider/DataEngine.h"

#include "Foundation/NotificationCenter.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/DocumentPlist.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"
#include "Market/DataProvider/KLine/KLineFamily.h"
#include "Market/DataProvider/Level2/Level2Family.h"
#include "Market/DataProvider/Minute/ImportantIndexFamily.h"
#include "Market/DataProvider/Minute/TickFamily.h"
#include "Market/DataProvider/Quote/OrderBookFamily.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Market/DataProvider/Funds/FundFamily.h"
#include "Market/DataProvider/Lists/AttentionFamily.h"
#include "Market/DataProvider/Lists/FuturesProductFamily.h"
#include "Market/DataProvider/Lists/IndexAnalysisFamily.h"
#include "Market/DataProvider/Lists/QueryFamily.h"
#include "Market/DataProvider/Lists/QuoteListFamily.h"
#include "Market/DataProvider/Lists/StockPoolFamily.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFamily.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"
#include "Market/DataProvider/Network/NetworkFamily.h"
#include "Market/DataProvider/StartupState.h"
#include "Market/DataProvider/TimerState.h"

#ifndef HONGYUE_BUNDLE_VERSION
#error "HONGYUE_BUNDLE_VERSION must name the application's version"
#endif

namespace {

std::unique_ptr<DataEngine>& instanceSlot()
{
    static std::unique_ptr<DataEngine> instance;
    return instance;
}

}  // namespace

// The engine, created on first use.
DataEngine& DataEngine::Instance()
{
    std::unique_ptr<DataEngine>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new DataEngine());
        slot->init();
    }
    return *slot;
}

// Tears the engine down (saving the user's lists and stopping its timers); the next
// Instance() builds a fresh one. Used when the application terminates, and by tests.
void DataEngine::destroyInstance()
{
    // Taken out of the slot first, so that code running during teardown that asks for the
    // engine gets a fresh one rather than the one being destroyed.
    std::unique_ptr<DataEngine> engine = std::move(instanceSlot());
    engine.reset();
}

bool DataEngine::hasInstance()
{
    return instanceSlot() != nullptr;
}

DataEngine::DataEngine()
    : observer(std::make_unique<DataEngineObserver>())
    , exchangeRates_(std::make_unique<ExchangeRateFamily>())
    , klines_(std::make_unique<KLineFamily>(*this))
    , level2_(std::make_unique<Level2Family>())
    , security_(std::make_unique<SecurityFamily>(*this))
    , orderBook_(std::make_unique<OrderBookFamily>())
    , importantIndexes_(std::make_unique<ImportantIndexFamily>())
    , ticks_(std::make_unique<TickFamily>())
    , queries_(std::make_unique<QueryFamily>())
    , quoteLists_(std::make_unique<QuoteListFamily>(*this))
    , indexAnalysis_(std::make_unique<IndexAnalysisFamily>())
    , attention_(std::make_unique<AttentionFamily>())
    , futuresProducts_(std::make_unique<FuturesProductFamily>())
    , stockPools_(std::make_unique<StockPoolFamily>(*this))
    , funds_(std::make_unique<FundFamily>())
    , serviceTexts_(std::make_unique<ServiceTextFamily>(*this))
    , account_(std::make_unique<AccountFamily>(*this))
    , settings_(std::make_unique<SettingsFamily>())
    , network_(std::make_unique<NetworkFamily>(*this))
    , startup_(std::make_unique<StartupState>())
    , timers_(std::make_unique<TimerState>())
{
    startup_->strCurVerNo = HONGYUE_BUNDLE_VERSION;
    // Every other value of a new engine is its field's initialiser.
}

// The steps that read files and build the server list run once the object is in place, in
// the order the stored settings rely on: the user file overrides the defaults above.
void DataEngine::init()
{
    // Heard from the start: the first saves that can fail are the defaults written below.
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, DocumentPlist::kNotSavedNotification,
        [this](const Notification&) { storedFileNotSaved(); });
    startup_->bInitStatus = !loadRankServerInfo();
    if (startup_->bInitStatus)
        InitSockMangeServerList();
    else
        InitSockServerList();

    InitUserInfo();
    InitMainPageIconList();
    InitFieldSettings(false);
    loadUserData();
    loadMainPageBtnList();

    center.addObserver(this, "kRequestNotification",
        [this](const Notification& notification) { requsetCallBack(notification); });
    center.addObserver(this, "kResponseNotification",
        [this](const Notification& notification) { responseCallback(notification); });
}

// Identity and start-up state.
const StartupState& DataEngine::startup() const
{
    return *startup_;
}

// The quote servers are usable: the scheduling phase is over.
void DataEngine::leaveSchedulingPhase()
{
    startup_->bInitStatus = false;
}

void DataEngine::stopTimers()
{
    if (timeout)
        timeout->invalidate();
    timeout.reset();
    InvalidTimer();
}

// Stops everything the engine started before its state goes: no timer tick, notification or
// delayed task may reach a destroyed engine. The refresh timers stop too, so a new engine does
// not hear the old one's ticks.
DataEngine::~DataEngine()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    stopTimers();
    requestQueue.clear();
    requestObserver.clear();
    saveUserData();
    observer.reset();
}
