#pragma once

#include <string_view>

class KeypadController;

// The short codes the keypad's return key knows besides security codes: digits that open
// rankings, market lists and other screens, and three service codes typed in any case. A code
// of the table runs its action from the keypad and answers true, also for the codes that
// do nothing; any other text answers false and changes nothing.
bool runKeypadShortcut(KeypadController& keypad, std::string_view typed);
