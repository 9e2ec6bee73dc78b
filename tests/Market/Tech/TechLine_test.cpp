#include "Market/Tech/TechLine.h"

#include <gtest/gtest.h>

namespace {

TEST(TechLine, KeepsItsBarsAliveAfterTheirOwnerLetsGo)
{
    auto bars = std::make_shared<KLineArray>(3);
    (*bars)[2].close = 1234;
    TechLine line;
    line.setM_klines(bars);
    const std::weak_ptr<KLineArray> watch = bars;
    bars.reset();

    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(line.m_klines()->at(2).close, 1234);
    line.setM_klines(nullptr);
    EXPECT_TRUE(watch.expired());
}

} // namespace
