#pragma once

#include "Market/DataProvider/RequestLedger.h"
#include "Market/DataProvider/RequestSerial.h"

#include <cstdint>
#include <span>
#include <vector>

class DataEngine;
class RecordOwner;
namespace AnswerRouting {
struct AnswerRoute;
}

// How an answer that carries no code finds the request it answers, so that the record it
// replaces is held as the right security's.
//
// Such a record has an owner (RecordOwner, in its family's state), which the `owner` column of its
// answer's route row names. The owner's line holds the codes of its requests that may still be
// answered, oldest first, and requests of only ONE code at a time: a request for the same code
// goes at once, one for another code waits in the owner until none of the others may still be
// answered (the newest waiting one supersedes those before it), and then goes by itself from the
// run loop. Answers come in the order their requests went out, so each answer, read or dropped,
// garbled, empty or stale, is the oldest request's, and whatever the server skips or delays, it is
// certainly of that one code. A page shows the record only for the security it shows.
//
// A request may still be answered until its answer came, its connection ended without it, or the
// network limit passed since it was handed to the network: a connection whose requests no answer
// follows for that long fails. A request the engine dropped before it went out never is.
//
// The engine holds one OwnerLines and calls it at each step of a request: it numbers every request
// as it goes out (the ledger), holds back or admits those of an owner, stamps their hand-over,
// opens and closes every answer to an owner, and takes out of every line the requests that can no
// longer be answered.
class OwnerLines {
public:
    explicit OwnerLines(DataEngine& engine)
        : engine_(engine)
    {
    }
    OwnerLines(const OwnerLines&) = delete;
    OwnerLines& operator=(const OwnerLines&) = delete;

    // ---- A request goes out ----
    // Whether the request about to go out waits in its owner instead.
    bool holdsBack(std::span<const uint8_t> packet);
    // The number the request about to go out goes with, noted in its owner's line.
    RequestSerial number(uint16_t type);
    // The number the next request will go with.
    RequestSerial next() const { return ledger_.next(); }
    // A block of requests went into the network thread's ring.
    void handedOver(SerialRange block);

    // ---- Its answer comes ----
    // The owner of the record the answer replaces, whose oldest request it answers whether it is
    // read or dropped; null when the answer names its security itself.
    RecordOwner* answerBegins(const AnswerRouting::AnswerRoute* route, uint8_t kind);
    void answerEnds(RecordOwner* owner);

    // ---- The requests that will never be answered ----
    // The connection ended: the newest blocks the network thread still holds go over the next
    // one, the requests before them are never answered.
    void connectionEnded(int blocksToSendAgain, RequestSerial firstNotHandedOver);
    // The queued requests and the newest blocks of the ring were dropped unsent, and with them
    // what waits in the owners.
    void dropUnsent(int blocksLeftRing, SerialRange queued);
    void dropUnanswerable(SerialRange lost);
    // Those handed over longer ago than any answer can take.
    void expire();
    // No answer of the type came for the pending lifetime since its latest request went out.
    void giveUpUnanswered(uint16_t type);

    // Whether the newest ask of an owner is still to go out: it waits behind a request for
    // another security that may still be answered, or it went unanswered and goes once more when
    // its answer is overdue.
    bool hasAskStillToGo();

private:
    const std::vector<RecordOwner*>& owners();
    void sendWaitingSoon();
    void sendWaiting();

    DataEngine& engine_;
    RequestLedger ledger_;
    std::vector<RecordOwner*> owners_;  // every owner a route names, found on first use
};
