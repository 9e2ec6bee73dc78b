#pragma once

#include "Foundation/NotificationCenter.h"
#include "Foundation/RunLoop.h"

#include <gtest/gtest.h>

// A test on the main run loop with the manual clock: time moves only through advance(), and
// neither tasks, timers nor observers leak from one test into the next.
class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }

    static RunLoop& loop() { return RunLoop::main(); }

private:
    static void clear()
    {
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        NotificationCenter::defaultCenter().reset();
    }
};
