#pragma once

#include <cstdint>
#include <string>

// One prompt text of a prompt-text answer.
class PromptTextItem {
public:
    int32_t prmpt_infoid = 0;  // from a signed byte
    std::string prmpt_data;
};
