#pragma once

#include "Market/CustomClasses/ChartPage.h"

#include <string>

// The first request group of each chart page, sent by whatever opens the page: a list row, a
// jump, a chart screen changing its security. Every group starts from an empty queue, so what
// the previous page asked for and has not sent yet is dropped.

// Where a minute page's first group asks for the news marks' times of a marked security: each
// opener has its place (a list row right after the static data, an own stock first, the pages'
// own groups after the static data or, on the index page, after the quote; the futures page
// nowhere).
enum class InfoMarksAt { Start, AfterStatic, AfterDynamic, Nowhere };

// The first group of the stock, index or futures minute page for the code, on an emptied
// request queue.
void requestMinutePageGroup(ChartPage page, const std::string& code, InfoMarksAt marksAt);

// The page's own first group for the code, on an emptied request queue. The pages whose data
// their screen asks for itself (Level-2, F10, information) only empty the queue.
void requestPageGroup(ChartPage page, const std::string& code);
