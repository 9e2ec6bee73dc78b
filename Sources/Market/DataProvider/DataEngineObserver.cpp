/*
 * Keeps an ordered list of receivers and passes answers to them through one shared walk. Attaching
 * and detaching keep three things in step: the list entry, its serial in listedSerials_ and the
 * receiver's attachedTo_ pointer. The fire methods, generated from the answer kinds, all go
 * through fanOut, which walks a copy and checks those serials, so hooks may change the list while
 * a fire runs.
 */
#include "Market/DataProvider/DataEngineObserver.h"

#include <algorithm>

DataEngineObserver::~DataEngineObserver()
{
    // Receivers may outlive the list; with the pointer cleared, their destructors do not call back
    // into it.
    for (const Entry& entry : dataEngineObserverList)
        entry.receiver->attachedTo_ = nullptr;
}

std::vector<DataEngineObserver::Entry>::iterator DataEngineObserver::find(
    const DataEngineOberverInterface* receiver)
{
    return std::find_if(dataEngineObserverList.begin(), dataEngineObserverList.end(),
        [receiver](const Entry& entry) { return entry.receiver == receiver; });
}

void DataEngineObserver::insert(Entry entry)
{
    // With views A then B and screen S attached, the order is B, A, S.
    if (entry.receiver->isViewReceiver())
        dataEngineObserverList.insert(dataEngineObserverList.begin(), entry);
    else
        dataEngineObserverList.push_back(entry);
}

void DataEngineObserver::attachObserver(DataEngineOberverInterface* receiver, bool /*isfirst*/)
{
    if (!receiver)
        return;
    // attachedTo_ can name one list only, so the old list must drop the receiver before the
    // pointer changes.
    if (receiver->attachedTo_ && receiver->attachedTo_ != this)
        receiver->attachedTo_->deatchObserver(receiver);

    // A receiver already listed keeps its registration: moving it within the list must not
    // make a fire in progress skip it.
    Entry entry{receiver, 0};
    const auto listed = find(receiver);
    if (listed != dataEngineObserverList.end()) {
        entry.serial = listed->serial;
        dataEngineObserverList.erase(listed);
    } else {
        entry.serial = nextSerial_++;
        listedSerials_.insert(entry.serial);
    }
    receiver->attachedTo_ = this;
    insert(entry);
}

void DataEngineObserver::deatchObserver(DataEngineOberverInterface* receiver)
{
    if (!receiver || receiver->attachedTo_ != this)
        return;
    const auto listed = find(receiver);
    if (listed != dataEngineObserverList.end()) {
        // The serial is read through the iterator, so this comes before erase invalidates it.
        // Attaching again gives a new serial, so a fire already under way no longer calls the
        // receiver.
        listedSerials_.erase(listed->serial);
        dataEngineObserverList.erase(listed);
    }
    receiver->attachedTo_ = nullptr;
}

void DataEngineObserver::movelost(DataEngineOberverInterface* receiver)
{
    const auto listed = find(receiver);
    if (listed == dataEngineObserverList.end())
        return;
    // Copied first because erase invalidates the iterator. The serial stays listed, so a running
    // fire still calls the receiver at its old place.
    const Entry entry = *listed;
    dataEngineObserverList.erase(listed);
    dataEngineObserverList.push_back(entry);
}

std::vector<DataEngineOberverInterface*> DataEngineObserver::receivers() const
{
    std::vector<DataEngineOberverInterface*> list;
    list.reserve(dataEngineObserverList.size());
    for (const Entry& entry : dataEngineObserverList)
        list.push_back(entry.receiver);
    return list;
}

// Walks a copy of the list taken when the fire begins, calling each receiver that is still
// registered and hears answers now. Receivers may register, remove or destroy receivers
// (themselves included) and may even end the engine from inside a hook.
template <typename Call> void DataEngineObserver::fanOut(const Call& call)
{
    if (dataEngineObserverList.empty())
        return;
    const std::vector<Entry> snapshot = dataEngineObserverList;
    const std::weak_ptr<const void> alive = lifetime_.weak();
    for (const Entry& entry : snapshot) {
        // Must come first: a hook may have destroyed this object, and listedSerials_ is a member
        // of it.
        if (alive.expired())
            return;
        // The serial is tested before the pointer is followed, since the receiver may already be
        // freed.
        if (listedSerials_.contains(entry.serial) && entry.receiver->hearsAnswers())
            call(*entry.receiver);
    }
}

// Argument lists of the fire methods and what each passes on.
#define DATA_ENGINE_ANSWER_ARGS_Int int32_t value
#define DATA_ENGINE_ANSWER_ARGS_Ptr const void* value
#define DATA_ENGINE_ANSWER_ARGS_Nil const void*
#define DATA_ENGINE_ANSWER_ARGS_None
#define DATA_ENGINE_ANSWER_PASS_Int value
#define DATA_ENGINE_ANSWER_PASS_Ptr value
// Nil hooks take a pointer but get null whatever the caller passed.
#define DATA_ENGINE_ANSWER_PASS_Nil nullptr
#define DATA_ENGINE_ANSWER_PASS_None

#define DATA_ENGINE_ANSWER(name, kind)                                                             \
    void DataEngineObserver::fire##name(DATA_ENGINE_ANSWER_ARGS_##kind)                            \
    {                                                                                              \
        fanOut([&](DataEngineOberverInterface& receiver) {                                         \
            receiver.response##name(DATA_ENGINE_ANSWER_PASS_##kind);                               \
        });                                                                                        \
    }
#include "Market/DataProvider/DataEngineAnswerKinds.def"
