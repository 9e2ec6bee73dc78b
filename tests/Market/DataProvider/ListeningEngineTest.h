#pragma once

#include "Market/DataProvider/AnswerRecorder.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/QueuedEngineTest.h"

// A queued engine with a receiver that notes what the engine announces.
class ListeningEngineTest : public QueuedEngineTest {
protected:
    void SetUp() override
    {
        QueuedEngineTest::SetUp();
        e->observer->attachObserver(&recorder);
    }
    void TearDown() override
    {
        e->observer->deatchObserver(&recorder);
        QueuedEngineTest::TearDown();
    }

    AnswerRecorder recorder;
};
