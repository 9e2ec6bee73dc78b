#pragma once

// A minute chart over a fresh engine that holds the records a chart screen would have asked for.

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/MinuteView.h"
#include "support/HeldSecurity.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class MinuteViewTest : public DrawnViewTest {
public:
    // The code of the security shown.
    inline static const std::string kShownCode = "SH600000";

    struct PointValues {
        int32_t price = 0;
        int32_t ave = 0;
        int32_t vol = 0;  // cumulative
    };

protected:
    static DataEngine& engine() { return DataEngine::Instance(); }

    // The security shown, of the kind (0 an index), with its previous close and day's extremes
    // and its own minute trend.
    static void holdSecurity(int32_t kind, int32_t close, int32_t high, int32_t low)
    {
        HeldSecurity::show(engine(), kShownCode);
        HeldSecurity::setKind(engine(), kind);
        auto record = std::make_shared<SecurityStatic>();
        record->code = kShownCode;
        record->name = "浦发银行";
        record->type = kind;
        HeldSecurity::holdStatic(engine(), std::move(record));
        auto quote = std::make_shared<Stkdynamic>();
        quote->lastclose = close;
        quote->high = high;
        quote->low = low;
        HeldSecurity::holdQuote(engine(), std::move(quote));
        auto trend = std::make_shared<StkMinute>();
        trend->closeprice = close;
        HeldSecurity::holdMinuteTrend(engine(), kShownCode, std::move(trend));
    }
    static void holdPoints(const std::vector<PointValues>& points)
    {
        auto& mins = HeldSecurity::minuteTrend(engine())->mins;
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
