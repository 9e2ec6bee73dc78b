#pragma once

// What the calculator tests share: an engine reset around each test (the calculators read its
// ex-rights mode, the kind and the digits of the current security) and bar series built from a
// few numbers.
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/KLine/KLineState.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/KLineItem.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/Tech/PriceColumns.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

constexpr int32_t kDayCycle = 7;
constexpr int32_t kWeekCycle = 8;

class TechTest : public testing::Test {
public:
    // The current security: its kind, its ex-rights mode and its price digits.
    static void setSecurity(int32_t type, int32_t erType, int32_t digits)
    {
        DataEngine& engine = DataEngine::Instance();
        HeldSecurity::setKind(engine, type);
        EngineInternals::marks(engine).stockERType = erType;
        auto record = std::make_shared<SecurityStatic>();
        record->type = type;
        record->median = digits;
        HeldSecurity::holdStatic(engine, std::move(record));
    }

    // Bars whose high, low and close are all the given price.
    static std::shared_ptr<KLineArray> flatBars(const std::vector<int32_t>& closes)
    {
        auto bars = std::make_shared<KLineArray>(closes.size());
        for (size_t i = 0; i < closes.size(); ++i) {
            KLineItem& bar = (*bars)[i];
            bar.high = bar.low = bar.close = closes[i];
            bar.vol = closes[i];
        }
        return bars;
    }

    struct HLC {
        int32_t high, low, close;
    };
    static std::shared_ptr<KLineArray> barsOf(std::initializer_list<HLC> prices)
    {
        auto bars = std::make_shared<KLineArray>();
        for (const HLC& p : prices) {
            KLineItem bar;
            bar.high = p.high;
            bar.low = p.low;
            bar.close = p.close;
            bars->push_back(bar);
        }
        return bars;
    }

    // A calculator computed over the bars (none held reads as no bars) for the cycle, with the price set and digits the
    // engine's current security gives.
    template <typename Calculator>
    static std::unique_ptr<Calculator> computed(
        std::shared_ptr<const KLineArray> bars, int32_t cycle = kDayCycle)
    {
        const DataEngine& engine = DataEngine::Instance();
        const PriceSource source{
            priceSetFor(cycle, engine.marks().stockERType, HeldSecurity::kind(engine)),
            engine.getSecurityBit()};
        const std::span<const KLineItem> held =
            bars ? std::span(*bars) : std::span<const KLineItem>();
        auto calculator = std::make_unique<Calculator>();
        calculator->calculate(PriceColumns(held, source));
        calculator->setM_klines(std::move(bars));
        return calculator;
    }

protected:
    void SetUp() override
    {
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        DataEngine::destroyInstance();
    }
    void TearDown() override { DataEngine::destroyInstance(); }
};
