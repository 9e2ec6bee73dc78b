#pragma once

class QuoteServer;

// The start-up and account messages: the server list (1000), answered as a scheduling server
// that names this server itself as the one quote server; the login (2936) with a fresh session
// id and the rights of a subscriber; the user level (2910), the login id (2948), the server time
// (2963) and the keep-alive (2925).
void installAccountAnswers(QuoteServer& server);
