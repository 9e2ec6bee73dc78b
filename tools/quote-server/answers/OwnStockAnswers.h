#pragma once

class QuoteServer;

// Own stocks kept for each user while the server runs: by user name and password (2912) or by
// user id and mobile number (2911), downloaded (operation 0), uploaded (1) or synchronised (2);
// the first request of a user name sets its password. The CRM services: the own-stock exchange
// (1902) keeps the codes a user sends and answers with those held, the service contact (1903)
// names the user's service specialist and the communication password (1904) is confirmed.
void installOwnStockAnswers(QuoteServer& server);
