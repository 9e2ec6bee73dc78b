#pragma once

#include <vector>

// The bars of one security in one cycle, oldest first; shared between the engine and the
// indicator calculators built over it. The bar record is the engine's: here it is only named,
// because a calculator keeps its array alive and gives it back but never reads a bar (the
// calculators compute from the price columns alone).
class KLineItem;
using KLineArray = std::vector<KLineItem>;
