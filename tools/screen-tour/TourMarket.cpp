/*
 * Finds the securities the tour shows by asking the engine for a list and taking a row of the
 * answer. Each getter that asks hands pick a slot and an ask, and pick runs the ask only while the
 * slot is unset. The futures contracts are not asked for here but come from noteContracts. The
 * pointers returned lead into this object's own slots or contract list, and are null when there is
 * no security to give.
 */
#include "TourMarket.h"

#include "ChartStage.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Tour.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/Lists/QuoteListState.h"
#include "Market/DataProvider/OpenFundList.h"
#include "Market/DataProvider/StockList.h"
#include "Protocol/QuoteList.h"
#include "Util/SecurityKind.h"

namespace {

constexpr uint16_t kCodeOrder = 9;
constexpr uint8_t kAscending = 0;
constexpr uint16_t kRowsAsked = 20;

// The first row of a market list in code order that the test keeps.
std::optional<TourSecurity> firstRowOf(
    TourContext& tour, uint16_t list, const std::function<bool(const StockList&)>& keeps)
{
    DataEngine& engine = DataEngine::Instance();
    const auto& rows = engine.quoteLists().stocklistlist;
    const bool arrived = chart_stage::fetch(
        tour,
        [list](DataEngine& e) {
            // Forgetting the old list first keeps the wait below from ending on rows of an earlier
            // ask.
            e.forgetMarketList();
            e.requestStockList(
                list, uint16_t(e.settings().nRankField), kCodeOrder, kAscending, 0, kRowsAsked);
        },
        [&] { return !rows.empty() && rows.front(); });
    if (!arrived)
        return std::nullopt;
    for (const auto& row : rows) {
        // The wait vouches for the first row alone, so each row is tested before it is read.
        if (row && keeps(*row))
            return TourSecurity{row->code, row->name};
    }
    return std::nullopt;
}

bool anyRow(const StockList&)
{
    return true;
}

}  // namespace

const TourSecurity* TourMarket::pick(Slot& slot, TourContext& tour, const Ask& ask)
{
    // The outer optional tells whether the ask was made, the inner one whether it gave a security.
    // After a failed ask the slot holds an empty inner value, so a later call returns null without
    // asking again.
    if (!slot)
        slot = ask(tour);
    return *slot ? &**slot : nullptr;
}

const TourSecurity* TourMarket::share(TourContext& tour)
{
    return pick(
        share_, tour, [](TourContext& t) { return firstRowOf(t, QuoteList::kShares, anyRow); });
}

const TourSecurity* TourMarket::listedShare(TourContext& tour)
{
    return pick(listedShare_, tour, [](TourContext& t) {
        return firstRowOf(t, QuoteList::kShares, [](const StockList& row) {
            return securityKind(row.nType) == SecurityKind::ThreeDecimals1;
        });
    });
}

const TourSecurity* TourMarket::index(TourContext& tour)
{
    return pick(index_, tour,
        [](TourContext& t) { return firstRowOf(t, QuoteList::kNationalIndexes, anyRow); });
}

const TourSecurity* TourMarket::fund(TourContext& tour)
{
    return pick(fund_, tour, [](TourContext& t) -> std::optional<TourSecurity> {
        DataEngine& engine = DataEngine::Instance();
        const auto& rows = engine.funds().openfundstocklist;
        const bool arrived = chart_stage::fetch(
            t,
            [](DataEngine& e) {
                e.forgetOpenFunds();
                e.requestOpenFundList(0, 0, 0, kRowsAsked);
            },
            [&] { return !rows.empty() && rows.front(); });
        if (!arrived)
            return std::nullopt;
        return TourSecurity{rows.front()->code, rows.front()->name};
    });
}

void TourMarket::noteContracts(std::vector<TourSecurity> contracts)
{
    // This replaces the former list, so pointers got earlier from firstContract or lastContract no
    // longer hold.
    contracts_ = std::move(contracts);
}

const TourSecurity* TourMarket::firstContract() const
{
    return contracts_.empty() ? nullptr : &contracts_.front();
}

const TourSecurity* TourMarket::lastContract() const
{
    return contracts_.empty() ? nullptr : &contracts_.back();
}
