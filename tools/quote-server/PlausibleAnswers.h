#pragma once

class QuoteServer;

// Gives the server believable answers for the messages the client sends, for local runs and
// end-to-end tests. Each message family keeps its handlers in a file of its own under answers/
// and adds its installer to the list in PlausibleAnswers.cpp. Tests may replace any handler
// afterwards with setHandler().
void installPlausibleAnswers(QuoteServer& server);
