#pragma once

#include <cstdint>
#include <string>

class DataEngine;

// The futures K-line pages' load from scratch: the queue emptied, then the contract's static
// record, its quote and its newest bars of the cycle in one group.
void requestFuturesKLineAnew(DataEngine& e, const std::string& code, int32_t cycle);
