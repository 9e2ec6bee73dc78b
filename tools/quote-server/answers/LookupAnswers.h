#pragma once

class QuoteServer;

// The key query (2000) and the security query (2943): the securities whose code, with or
// without its market prefix, starts with the typed text, or whose name holds it.
void installLookupAnswers(QuoteServer& server);
