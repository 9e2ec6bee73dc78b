#include "Market/DataProvider/RecordOwner.h"

#include <algorithm>

// An ask not followed by a request never went out (its code was refused); only the latest
// waits for its number.
void RecordOwner::ask(std::string_view code)
{
    std::erase_if(inFlight_, [](const Request& request) { return !request.serial; });
    inFlight_.push_back({std::string(code), std::nullopt});
}

void RecordOwner::sent(RequestSerial serial)
{
    if (!inFlight_.empty() && !inFlight_.back().serial)
        inFlight_.back().serial = serial;
    else
        inFlight_.push_back({std::string(), serial});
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
    std::erase_if(inFlight_, [lost](const Request& request) {
        return request.serial && lost.contains(*request.serial);
    });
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
