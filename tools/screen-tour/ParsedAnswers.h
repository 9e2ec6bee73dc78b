#pragma once

#include "Market/DataProvider/DataEngineOberverInterface.h"

// While it lives, hears every answer the engine parses, so that the tour can tell a picture taken
// in the same turn of the run loop as an answer's parse: a screen may show what the answer
// brought only at its next draw.
class ParsedAnswers : public DataEngineOberverInterface {
public:
    // Registers with the engine; the receiver leaves it when destroyed.
    ParsedAnswers();

    // A turn of the run loop begins: the answers parsed before it are forgotten.
    void beginTurn() { parsed_ = false; }
    // Whether an answer was parsed since the turn began.
    bool parsedThisTurn() const { return parsed_; }

#define DATA_ENGINE_ANSWER(name, kind)                                                             \
    void response##name(DATA_ENGINE_ANSWER_PARAM_##kind) override                                  \
    {                                                                                              \
        parsed_ = true;                                                                            \
    }
#include "Market/DataProvider/DataEngineAnswerKinds.def"

private:
    bool parsed_ = false;
};
