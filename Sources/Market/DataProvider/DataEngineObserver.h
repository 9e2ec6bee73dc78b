#pragma once

#include "Foundation/RunLoop.h"
#include "Market/DataProvider/DataEngineOberverInterface.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

// The engine's broadcast list: every parsed answer and timer tick goes to every registered
// receiver that hears answers at the time (hearsAnswers) through one fire... call, which calls
// the matching response... hook in list order.
// Drawn views come first, the most recently registered view first, then the other receivers
// in the order they registered.
//
// The list does not own its receivers; a receiver removes itself when it is destroyed. A fire
// walks the receivers registered when it began: a receiver added meanwhile waits for the next
// answer, and one removed or destroyed meanwhile is not called any more.
class DataEngineObserver {
public:
    DataEngineObserver() = default;
    ~DataEngineObserver();

    DataEngineObserver(const DataEngineObserver&) = delete;
    DataEngineObserver& operator=(const DataEngineObserver&) = delete;

    // Registers a receiver once; registering again moves it (views to the front). The flag is
    // kept for callers' sake and not consulted.
    void attachObserver(DataEngineOberverInterface* receiver, bool isfirst = false);
    void deatchObserver(DataEngineOberverInterface* receiver);
    // Moves a registered receiver to the end of the list.
    void movelost(DataEngineOberverInterface* receiver);

    // The receivers in call order.
    std::vector<DataEngineOberverInterface*> receivers() const;

#define DATA_ENGINE_ANSWER(name, kind) void fire##name(DATA_ENGINE_ANSWER_PARAM_##kind);
#include "Market/DataProvider/DataEngineAnswerKinds.def"

private:
    // A registration; its serial outlives neither the registration nor the receiver, so a
    // receiver freed during a fire (and its address reused) is never mistaken for a listed one.
    struct Entry {
        DataEngineOberverInterface* receiver;
        uint64_t serial;
    };

    std::vector<Entry>::iterator find(const DataEngineOberverInterface* receiver);
    void insert(Entry entry);
    template <typename Call> void fanOut(const Call& call);

    std::vector<Entry> dataEngineObserverList;
    std::unordered_set<uint64_t> listedSerials_;
    uint64_t nextSerial_ = 1;
    LifetimeToken lifetime_;
};
