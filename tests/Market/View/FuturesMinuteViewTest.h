#pragma once

// A futures minute chart over a fresh engine that holds the records a futures chart screen
// would have asked for.

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityMinVal.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/FuturesMinuteView.h"
#include "support/EngineInternals.h"

#include <memory>
#include <vector>

class FuturesMinuteViewTest : public DrawnViewTest {
public:
    // A day of 271 slots: the market whose contracts trade 271 minutes.
    static constexpr int32_t kMarket271 = 9;

    struct PointValues {
        int32_t price = 0;
        int32_t average = 0;
        int32_t volume = 0;  // cumulative
    };

protected:
    static DataEngine& engine() { return DataEngine::Instance(); }

    // The current contract (kind 7, whole-number prices), shown and with its own minute values,
    // with its previous settlement and close and the day's extremes.
    static void holdContract(
        int32_t settlement, int32_t close, int32_t high, int32_t low, int32_t market = kMarket271)
    {
        auto record = std::make_shared<SecurityStatic>();
        record->code = "SCRB2501";
        record->name = "螺纹钢2501";
        record->market = market;
        record->type = 7;
        record->median = 0;
        record->totalequity = settlement;
        record->lastclose = close;
        EngineInternals::security(engine()).securitystaticlist = record;
        EngineInternals::security(engine()).securitydynamiclist =
            std::make_shared<SecurityDynamic>();
        EngineInternals::security(engine()).securitydynamiclist->highprice = high;
        EngineInternals::security(engine()).securitydynamiclist->lowprice = low;
        EngineInternals::ticks(engine()).securityminvallist = std::make_shared<SecurityMinVal>();
        EngineInternals::futuresProducts(engine()).productCode = record->code;
        EngineInternals::holdAsOf(EngineInternals::ticks(engine()).minuteValuesOwner, record->code);
        EngineInternals::holdAsOf(EngineInternals::security(engine()).dynamicOwner, record->code);
    }
    static void holdPoints(const std::vector<PointValues>& points)
    {
        auto& list = EngineInternals::ticks(engine()).securityminvallist->minvallist;
        list.clear();
        int32_t minutes = 9 * 60;
        for (const PointValues& values : points) {
            SecurityMinValItem item;
            item.dtime = minutes / 60 * 100 + minutes % 60;
            ++minutes;
            item.newprice = values.price;
            item.avgprice = values.average;
            item.volume = values.volume;
            item.position = 5000;
            list.push_back(item);
        }
    }
    // `count` points at the price, volume growing by `step` a minute.
    static void holdDay(int count, int32_t price, int32_t step)
    {
        std::vector<PointValues> points;
        for (int i = 0; i < count; ++i) {
            points.push_back({price, price - 5, step * (i + 1)});
        }
        holdPoints(points);
    }
};
