#pragma once

class QuoteServer;

// How the server answers beside the market it plays: by default as fully as it can; the other
// manners play servers seen elsewhere, so that a walk of the client meets them before a user does.
struct AnswerManner {
    // Large orders, Level-2, the commentary, registration and the own-stock synchronisation
    // answered with empty bodies, as by a server that does not serve them.
    bool extrasEmpty = false;
    // Every minute trend compressed, an incremental request's answer too (the whole day then).
    bool trendsCompressed = false;
};

// Gives the server believable answers for the messages the client sends, for local runs and
// end-to-end tests. Each message family keeps its handlers in a file of its own under answers/
// and adds its installer to the list in PlausibleAnswers.cpp. Tests may replace any handler
// afterwards with setHandler().
void installPlausibleAnswers(QuoteServer& server, const AnswerManner& manner = {});
