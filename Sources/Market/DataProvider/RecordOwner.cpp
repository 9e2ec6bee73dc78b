#include "Market/DataProvider/RecordOwner.h"

#include <algorithm>
#include <utility>

// An ask not followed by a request never went out (its code was refused); only the latest
// waits for its number.
void RecordOwner::ask(std::string_view code)
{
    std::erase_if(inFlight_, [](const InFlight& request) { return !request.serial; });
    inFlight_.push_back({std::string(code), std::nullopt, std::nullopt});
}

std::string_view RecordOwner::wanted() const
{
    if (waiting_)
        return waiting_->code;
    return latest_ ? std::string_view(latest_->code) : std::string_view();
}

// A request sent without an ask is of nobody, a code of its own: it too waits for the others.
bool RecordOwner::admits(std::span<const uint8_t> packet, uint8_t kind)
{
    if (inFlight_.empty() || inFlight_.back().serial)
        inFlight_.push_back({});
    Request request{inFlight_.back().code, {packet.begin(), packet.end()}, kind};
    if (holdsOtherThan(request.code)) {
        inFlight_.pop_back();
        waiting_ = std::move(request);
        return false;
    }
    waiting_.reset();
    latestAskedAgain_ = false;
    latest_ = std::move(request);
    return true;
}

void RecordOwner::sent(RequestSerial serial)
{
    if (!inFlight_.empty())
        inFlight_.back().serial = serial;
}

void RecordOwner::handedOver(SerialRange requests, double now)
{
    for (InFlight& request : inFlight_) {
        if (request.serial && requests.contains(*request.serial))
            request.handedOverAt = now;
    }
}

void RecordOwner::answerBegins()
{
    answering_ = takeOldest();
}

void RecordOwner::settle()
{
    held_ = answering_ ? *answering_ : takeOldest();
}

void RecordOwner::dropUnanswerable(SerialRange lost)
{
    std::erase_if(inFlight_, [lost](const InFlight& request) {
        return request.serial && lost.contains(*request.serial);
    });
}

void RecordOwner::expire(double since)
{
    std::erase_if(inFlight_, [since](const InFlight& request) {
        return request.handedOverAt && *request.handedOverAt <= since;
    });
}

bool RecordOwner::waitingMayGo() const
{
    return waiting_ && !holdsOtherThan(waiting_->code);
}

std::optional<RecordOwner::Request> RecordOwner::takeWaiting()
{
    if (!waitingMayGo())
        return std::nullopt;
    return std::exchange(waiting_, std::nullopt);
}

bool RecordOwner::hasAskStillToGo() const
{
    const bool latestUnanswered = !inFlight_.empty() && inFlight_.back().serial;
    return waiting_ || (latestUnanswered && mayAskAgain());
}

std::optional<RecordOwner::Request> RecordOwner::latestToAskAgain() const
{
    return mayAskAgain() ? latest_ : std::nullopt;
}

bool RecordOwner::mayAskAgain() const
{
    return !waiting_ && latest_ && !latestAskedAgain_;
}

// The oldest request that went out. An owner whose requests the engine does not number (no
// route names it) has only its latest ask, which the answer is credited to.
std::string RecordOwner::takeOldest()
{
    if (inFlight_.empty())
        return {};
    std::string code = std::move(inFlight_.front().code);
    inFlight_.pop_front();
    return code;
}

std::string_view RecordOwner::answeringCode() const
{
    if (answering_)
        return *answering_;
    return inFlight_.empty() ? std::string_view() : std::string_view(inFlight_.front().code);
}

bool RecordOwner::holdsOtherThan(std::string_view code) const
{
    return std::any_of(inFlight_.begin(), inFlight_.end(),
        [code](const InFlight& request) { return request.serial && request.code != code; });
}
