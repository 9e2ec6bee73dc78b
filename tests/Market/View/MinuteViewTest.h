#pragma once

// A minute chart over a fresh engine that holds the records a chart screen would have asked for.

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/MinuteView.h"
#include "support/EngineInternals.h"

#include <memory>
#include <vector>

class MinuteViewTest : public DrawnViewTest {
public:
    struct PointValues {
        int32_t price = 0;
        int32_t ave = 0;
        int32_t vol = 0;  // cumulative
    };

protected:
    static DataEngine& engine() { return DataEngine::Instance(); }

    // The current security of the kind (0 an index) with its previous close and day's extremes.
    static void holdSecurity(int32_t kind, int32_t close, int32_t high, int32_t low)
    {
        SecurityState& security = EngineInternals::security(engine());
        security.stk_type = kind;
        security.securitystaticlist = std::make_shared<SecurityStatic>();
        security.securitystaticlist->name = "浦发银行";
        security.securitystaticlist->type = kind;
        security.stk_dynamic = std::make_shared<Stkdynamic>();
        security.stk_dynamic->lastclose = close;
        security.stk_dynamic->high = high;
        security.stk_dynamic->low = low;
        security.stk_minute = std::make_shared<StkMinute>();
        security.stk_minute->closeprice = close;
    }
    static void holdPoints(const std::vector<PointValues>& points)
    {
        auto& mins = EngineInternals::security(engine()).stk_minute->mins;
        mins.clear();
        int32_t time = 930;
        for (const PointValues& values : points) {
            StkMinuteItem item;
            item.time = time++;
            item.price = values.price;
            item.ave = values.ave;
            item.vol = values.vol;
            mins.push_back(item);
        }
    }
    // A whole day of `count` points between the two prices, volume growing by `step` a minute.
    static void holdDay(int count, int32_t price, int32_t ave, int32_t step)
    {
        std::vector<PointValues> points;
        for (int i = 0; i < count; ++i) {
            points.push_back({price, ave, step * (i + 1)});
        }
        holdPoints(points);
    }

    std::shared_ptr<MinuteView> addChart(const Rect& frame)
    {
        auto view = std::make_shared<MinuteView>(frame, nullptr);
        window->addSubview(view);
        return view;
    }
};
