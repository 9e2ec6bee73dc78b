#pragma once

#include "Market/CustomClasses/ViewOperation.h"

// The click delegate of the trade screens' views. Their list grid is the market's quote grid, so
// it reports through the same protocol the market screens hear their views by.
using WTViewOperation = ViewOperation;
