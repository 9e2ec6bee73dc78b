// Opening a security: what the screens set when they show one, where it came from, and the
// records they drop so that the next chart does not start from the last one's.
#include "Market/DataProvider/Quote/SecurityFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Lists/FuturesProductFamily.h"
#include "Market/DataProvider/Minute/ImportantIndexFamily.h"
#include "Market/DataProvider/Minute/TickFamily.h"
#include "Market/DataProvider/Quote/OrderBookFamily.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "Market/DataProvider/Quote/ShownRecord.h"

// Makes it the current security (code, name and type) and the code last opened.
void SecurityFacet::openSecurity(const SecurityOpening& opening)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.security_->open(opening.code, opening.name, opening.type);
    if (opening.origin)
        e.setSecurityOrigin(*opening.origin);
}

// A futures contract is to be shown: it becomes the code last opened and the product list's
// current contract, under its name. The row it was opened from is the caller's to set
// (openProductOfRow).
void SecurityFacet::openFuturesContract(std::string_view code, std::string_view name)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.security_->openFuturesContract(code);
    FuturesProductState& products = e.futuresProducts_->state_;
    products.productCode = code;
    products.securityMinuteTitle = name;
}

// The current security came from this list.
void SecurityFacet::setSecurityOrigin(SecurityOrigin origin)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.security_->setOrigin(int32_t(origin.list), origin.row);
}

// The walk through the list of origin reached this row of it.
void SecurityFacet::moveToOriginRow(int32_t row)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.security_->moveToOriginRow(row);
}

// No code is waiting to be shown any more (the chart screen was reset).
void SecurityFacet::forgetOpenedCode()
{
    DataEngine& e = EngineSteps::engine(*this);
    e.security_->forgetOpenedCode();
}

void SecurityFacet::forgetShown(std::initializer_list<ShownRecord> records)
{
    DataEngine& e = EngineSteps::engine(*this);
    for (const ShownRecord record : records) {
        switch (record) {
        case ShownRecord::SecurityStatic: e.security_->forgetStatic(); break;
        case ShownRecord::SecurityDynamic: e.security_->forgetDynamic(); break;
        case ShownRecord::Quote: e.security_->forgetQuote(); break;
        case ShownRecord::MinuteTrend: e.security_->forgetMinuteTrend(); break;
        case ShownRecord::OrderBook: e.orderBook_->forgetBook(); break;
        case ShownRecord::MarketBreadth: e.orderBook_->forgetBreadth(); break;
        case ShownRecord::ImportantIndexes: e.importantIndexes_->forgetIndexes(); break;
        case ShownRecord::UpDownCounts: e.importantIndexes_->forgetUpDownCounts(); break;
        case ShownRecord::TickPagePosition: e.ticks_->forgetPagePosition(); break;
        case ShownRecord::TickPage: e.ticks_->forgetPage(); break;
        case ShownRecord::TickWindow: e.ticks_->forgetWindow(); break;
        case ShownRecord::MinuteValues: e.ticks_->forgetMinuteValues(); break;
        }
    }
}

void SecurityFamily::open(std::string_view code, std::string_view name, int32_t type)
{
    state_.stk_code = code;
    state_.stk_name = name;
    state_.stk_tmpCode = code;
    state_.stk_type = type;
}

void SecurityFamily::setOrigin(int32_t list, std::optional<int32_t> row)
{
    state_.stk_curType = list;
    if (int32_t* held = rowOf(list); held != nullptr && row)
        *held = *row;
}

void SecurityFamily::moveToOriginRow(int32_t row)
{
    if (int32_t* held = rowOf(state_.stk_curType))
        *held = row;
}

int32_t* SecurityFamily::rowOf(int32_t list)
{
    using List = DataEngine::SecurityOriginList;
    switch (List(list)) {
    case List::Market:
    case List::Sector: return &state_.stk_curIndex;
    case List::IndexContribution: return &state_.stk_indexGXIndex;
    case List::OwnStocks:
    case List::RecentlyViewed: return &state_.stk_selfSelIndex;
    case List::HomeOwnStocks: return &state_.stk_homePageSelfSelIndex;
    case List::Products: return nullptr;
    }
    return nullptr;
}
