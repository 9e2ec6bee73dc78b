#pragma once

#include "Market/CustomClasses/ChartPage.h"

#include <string>

// Where a minute page's first group asks for the news marks' times of a marked security: each
// opener has its place (a list row right after the static data, an own stock first, the pages'
// own groups after the static data or, on the index page, after the quote; the futures page
// nowhere).
enum class InfoMarksAt { Start, AfterStatic, AfterDynamic, Nowhere };

// The first group of the stock, index or futures minute page for the code, on an emptied
// request queue.
void requestMinutePageGroup(ChartPage page, const std::string& code, InfoMarksAt marksAt);
