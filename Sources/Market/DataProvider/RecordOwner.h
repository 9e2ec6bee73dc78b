#pragma once

#include "Market/DataProvider/RequestSerial.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whose security a held record is, for answers that carry no code: one owner's line, the codes of
// its requests that may still be answered, oldest first, and the request that waits for the line
// to hold only its own code. The rule the line keeps, and the engine's side of it, are in
// OwnerLines.h. The family that holds the record asks as its request goes out and settles or
// forgets the record; a page shows the record only for the security it shows (isOf).
class RecordOwner {
public:
    // A request as the engine sends it again: the code it asks for, its packet and request kind.
    struct Request {
        std::string code;
        std::vector<uint8_t> packet;
        uint8_t kind = 0;
    };

    // A request for the record of code is about to go out.
    void ask(std::string_view code);
    // The answer being read replaced the record: the record is of the request it answers.
    void settle();
    // The record held was dropped: it is of nobody.
    void forget() { held_.clear(); }
    bool isOf(std::string_view code) const { return !held_.empty() && held_ == code; }
    // Whether the answer being read is of the security whose record is held, for answers that
    // add to the record rather than replace it.
    bool answerAddsToHeld() const { return answerIsFor(held_); }
    // Whether the answer being read answers a request for code.
    bool answerIsFor(std::string_view code) const { return answeringCode() == code; }
    // The code of the newest request asked for, sent or waiting: the record its page wants.
    std::string_view wanted() const;

    // The engine's side. Whether the request about to go out (the latest ask's, or of nobody
    // without one) goes now; when it does not, it waits, as packet, until the line is clear.
    bool admits(std::span<const uint8_t> packet, uint8_t kind);
    // The request just admitted went out as request serial.
    void sent(RequestSerial serial);
    // The requests in the range were handed to the network at time `now` (seconds), or are to
    // go again over the next connection from then on.
    void handedOver(SerialRange requests, double now);
    // An answer to the oldest request in flight arrives; it is settled or dropped in between.
    void answerBegins();
    void answerEnds() { answering_.reset(); }
    // The requests in the range will never be answered.
    void dropUnanswerable(SerialRange lost);
    // Requests handed over before `since` will never be answered.
    void expire(double since);
    // Whether the newest ask is still to go out: it waits, or it went unanswered and
    // latestToAskAgain gives it.
    bool hasAskStillToGo() const;
    // The waiting request, once no request of another code may still be answered.
    bool waitingMayGo() const;
    std::optional<Request> takeWaiting();
    // The latest request sent, to ask for once more when its answer is overdue: none when a
    // newer one waits or it was already asked for again.
    std::optional<Request> latestToAskAgain() const;
    // The latest request went out once more; a request admitted after it may be asked again.
    void askedAgain() { latestAskedAgain_ = true; }
    // What waits was dropped with the queue.
    void dropWaiting() { waiting_.reset(); }

private:
    struct InFlight {
        std::string code;
        std::optional<RequestSerial> serial;  // none until it went out
        std::optional<double> handedOverAt;   // none until handed to the network
    };

    std::string takeOldest();
    // The latest request may go once more: no newer one waits and it was not asked for again.
    bool mayAskAgain() const;
    std::string_view answeringCode() const;
    bool holdsOtherThan(std::string_view code) const;

    std::deque<InFlight> inFlight_;
    std::optional<Request> waiting_;
    std::optional<Request> latest_;
    bool latestAskedAgain_ = false;
    std::optional<std::string> answering_;
    std::string held_;
    friend struct EngineInternals;
};
