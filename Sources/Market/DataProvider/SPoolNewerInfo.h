#pragma once

#include "UIKit/UIColor.h"

#include <cstdint>
#include <string>

// The newer-stock notice of the stock pools: the security that entered a pool last.
class SPoolNewerInfo {
public:
    int32_t status = 0;
    int16_t poolId = 0;
    std::string code;
    std::string prompt;

    const std::string& getCodeString() const { return code; }
    const std::string& getPromptString() const { return prompt; }
    UIColor getCodeColor() const;
    UIColor getPromptColor() const;
};
