#pragma once

#include "Market/DataProvider/RequestSerial.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>

// Whose security a held record is, for answers that carry no code. The owner keeps the codes of
// its requests in flight, oldest first: answers come in the order their requests went out, so
// each answer, read or dropped, is the oldest request's, and a late answer to a superseded
// request is credited to the code that request named, never to the newer one. A page shows the
// record only for the security it shows.
//
// The engine does the rest for an owner its answer's route names: it tells the owner the number
// each request went out with, opens and closes every answer to it (a garbled, empty or stale one
// too), and removes the requests that can no longer be answered (dropped before they went out,
// or their connection ended).
class RecordOwner {
public:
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

    // The engine's side. The latest ask went out as request serial; a request of the owner's
    // kind sent without an ask is of nobody.
    void sent(RequestSerial serial);
    // An answer to the oldest request in flight arrives; it is settled or dropped in between.
    void answerBegins();
    void answerEnds() { answering_.reset(); }
    // The requests in the range will never be answered.
    void dropUnanswerable(SerialRange lost);

private:
    struct Request {
        std::string code;
        std::optional<RequestSerial> serial;  // none until it went out
    };

    std::string takeOldest();
    std::string_view answeringCode() const;

    std::deque<Request> inFlight_;
    std::optional<std::string> answering_;
    std::string held_;
    friend struct EngineInternals;
};
