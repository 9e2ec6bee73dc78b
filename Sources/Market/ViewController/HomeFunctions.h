#pragma once

#include "Market/CustomClasses/FunctionTileButton.h"

#include <string>

// The functions the home screen's buttons and the icon grid open alike, by tag. False, with
// nothing done, for a tag the two treat apart or that names no shared function.
bool openSharedHomeFunction(int tag);

// Opens the screen whose id the tag is, with no configuration; nothing when no screen has it.
void openScreenOfTag(int tag);

// The futures category a futures tile opens (tags 1501 to 1507); empty for another tag.
std::string futuresCategoryOfTag(int tag);
