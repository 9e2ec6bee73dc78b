#pragma once

class QuoteServer;

// Quote lists (2955): the A-share market (0), the national (101) and global (102) indexes, the
// sector indexes (105, each row naming its sector's list) and the members of three sectors (201
// banks, 202 liquor, 203 insurance), sorted by the requested column and cut to the requested
// page; and the rows of the own-stock (107), recently viewed (106) and name-list codes a request
// carries, in its order. Rows carry the groups of the requested column mask. Any other list is
// answered empty.
void installListAnswers(QuoteServer& server);
