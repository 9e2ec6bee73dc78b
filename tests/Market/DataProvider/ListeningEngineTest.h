#pragma once

#include "Market/DataProvider/AnswerRecorder.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "Market/DataProvider/QueuedEngineTest.h"

#include <initializer_list>
#include <utility>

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

    // Each answer cut short at every length is refused by its reader, a parser of the engine or
    // of the family named.
    template <typename Holder = DataEngine>
    void expectEveryCutRefused(
        std::initializer_list<std::pair<bool (Holder::*)(const uint8_t*, int), Bytes>> answers)
    {
        Holder& holder = AnswerRouting::parserHolder<Holder>(*e);
        for (const auto& [parse, whole] : answers) {
            for (size_t cut = 0; cut < whole.size(); ++cut)
                EXPECT_FALSE((holder.*parse)(whole.data(), int(cut))) << cut;
        }
    }

    AnswerRecorder recorder;
};
