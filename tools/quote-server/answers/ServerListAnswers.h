#pragma once

class QuoteServer;

// The server list (1000): the server names itself as the one quote server, no trade servers,
// a login text and no new version.
void installServerListAnswers(QuoteServer& server);
