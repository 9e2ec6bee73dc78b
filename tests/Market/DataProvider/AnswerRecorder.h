#pragma once

#include "Market/DataProvider/DataEngineOberverInterface.h"

#include <string>
#include <vector>

// A receiver that notes, in order, every answer the engine announces to it: the kind's name, and
// for a kind that carries a number, ":" and the number ("ServerList:1", "Index", "NoData").
class AnswerRecorder : public DataEngineOberverInterface {
public:
    std::vector<std::string> heard;

#define ANSWER_RECORDER_PARAM_Int int32_t value
#define ANSWER_RECORDER_PARAM_Ptr const void*
#define ANSWER_RECORDER_PARAM_Nil const void*
#define ANSWER_RECORDER_PARAM_None
#define ANSWER_RECORDER_TEXT_Int(name) std::string(name ":") + std::to_string(value)
#define ANSWER_RECORDER_TEXT_Ptr(name) std::string(name)
#define ANSWER_RECORDER_TEXT_Nil(name) std::string(name)
#define ANSWER_RECORDER_TEXT_None(name) std::string(name)
#define DATA_ENGINE_ANSWER(name, kind)                                                             \
    void response##name(ANSWER_RECORDER_PARAM_##kind) override                                     \
    {                                                                                              \
        heard.push_back(ANSWER_RECORDER_TEXT_##kind(#name));                                       \
    }
#include "Market/DataProvider/DataEngineAnswerKinds.def"
#undef ANSWER_RECORDER_PARAM_Int
#undef ANSWER_RECORDER_PARAM_Ptr
#undef ANSWER_RECORDER_PARAM_Nil
#undef ANSWER_RECORDER_PARAM_None
#undef ANSWER_RECORDER_TEXT_Int
#undef ANSWER_RECORDER_TEXT_Ptr
#undef ANSWER_RECORDER_TEXT_Nil
#undef ANSWER_RECORDER_TEXT_None
};
