#pragma once

#include "Market/DataProvider/DataEngineObserver.h"

// An engine fixture whose engine announces what it read to the test's own listener, attached
// from set-up to tear-down.
template <typename EngineFixture, typename Listener>
class WithEngineListener : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        this->e->observer->attachObserver(&listener);
    }
    void TearDown() override
    {
        this->e->observer->deatchObserver(&listener);
        EngineFixture::TearDown();
    }

    Listener listener;
};
