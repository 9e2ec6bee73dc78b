#pragma once

#include <cstdint>

class DataEngineObserver;

// Parameter types of the answer kinds listed in DataEngineAnswerKinds.def.
#define DATA_ENGINE_ANSWER_PARAM_Int int32_t
#define DATA_ENGINE_ANSWER_PARAM_Ptr const void*
#define DATA_ENGINE_ANSWER_PARAM_Nil const void*
#define DATA_ENGINE_ANSWER_PARAM_None

// A receiver of the engine's answers and timer ticks. Every answer reaches every registered
// receiver that hears answers at the time; each decides from the engine's current state whether the answer concerns it, so
// every hook does nothing unless overridden.
//
// A receiver leaves the engine's list when it is destroyed, so the list never holds a dead
// receiver.
class DataEngineOberverInterface {
public:
    virtual ~DataEngineOberverInterface();

    DataEngineOberverInterface(const DataEngineOberverInterface&) = delete;
    DataEngineOberverInterface& operator=(const DataEngineOberverInterface&) = delete;

#define DATA_ENGINE_ANSWER(name, kind)                                                             \
    virtual void response##name(DATA_ENGINE_ANSWER_PARAM_##kind)                                   \
    {                                                                                              \
    }
#include "Market/DataProvider/DataEngineAnswerKinds.def"

    // Drawn views hear an answer before screens do (the newest view first), so a screen reacting
    // to an answer finds its views already updated. Drawn views answer true.
    virtual bool isViewReceiver() const
    {
        return false;
    }

    // Whether the receiver hears answers now; the fan-out passes over one that does not. Screens
    // do not until their views are built.
    virtual bool hearsAnswers() const
    {
        return true;
    }

protected:
    DataEngineOberverInterface() = default;

private:
    friend class DataEngineObserver;
    DataEngineObserver* attachedTo_ = nullptr;
};
