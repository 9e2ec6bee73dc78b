#include "Market/Tech/TechLine.h"

void TechLine::calculate(int32_t) {}
