#pragma once

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/RecordOwner.h"
#include "Protocol/WireFormat.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

// How the dispatch hands an answer to its message family: the answer as a route sees it, the
// route's columns and the helpers the rows are written with. Each family lists the rows of the
// answers it reads (<family>Routes(), in its folder); the dispatch merges them into one table.
// Only the engine's own sources include this header.

namespace AnswerRouting {

// One answer as its route sees it.
struct Answer {
    uint8_t tagType = 0;  // the request kind, bits 6-7 of the tag byte
    uint8_t tagId = 0;    // the generation, bits 0-5
    uint16_t type = 0;
    uint16_t attributes = 0;
    std::span<const uint8_t> packet;  // the whole packet from its tag byte
    std::span<const uint8_t> body;    // expanded when it came compressed

    const uint8_t* data() const { return body.data(); }
    int length() const { return int(body.size()); }
    bool longHeader() const { return attributes & WireFormat::kAttrLongLength; }
    bool compressed() const { return attributes & WireFormat::kAttrCompressed; }
};

enum class Shape : uint8_t {
    Plain,            // an empty body announces nothing; else read, then announce
    AlwaysAnnounce,   // announced also for an empty body, read only when there is one
    NoDataWhenEmpty,  // an empty body announces "no data"; else read, then announce
    Own,              // the read step does everything, its announcing and clearing included
};

enum RouteFlag : uint8_t {
    Stale = 1,                  // dropped unless its generation is the engine's current one
    KeepsPending = 2,           // its pending entry goes only once the answer is accepted
    Compressible = 4,           // a body with the compressed attribute is expanded before reading
    LogsGeneration = 8,         // a body logs the current generation and its own
    LogsMinuteGeneration = 16,  // the same for a minute trend, with its request kind
};

// The short names the rows are written with.
using O = DataEngineObserver;
using enum Shape;

// False when the answer was not accepted: it was garbled, or its rule skips it.
using Read = bool (*)(DataEngine&, const Answer&);
using Announce = void (*)(DataEngine&, const Answer&);
// The owner of the record an answer of the request kind replaces, for answers that carry no code;
// null when the kind has none.
using OwnerOf = RecordOwner* (*)(DataEngine&, uint8_t kind);
// The code of the security whose record the family's page shows, for records only ever that
// security's.
using ShownBy = std::string_view (*)(const DataEngine&, const RecordOwner&);

struct AnswerRoute {
    uint16_t type;
    Shape shape;
    uint8_t flags;
    Read read;          // null until the message family that reads this answer is in place
    Announce announce;  // null: nothing is announced
    const char* accepted = nullptr;            // logged once the answer is announced
    const char* ignored = nullptr;             // logged for a stale answer
    const char* ignoredIncremental = nullptr;  // the same for request kind 1, when it differs
    OwnerOf owner = nullptr;                   // null: the answer names its security itself
    // Not null: an answer its owner credits to another code than the one shown is dropped.
    ShownBy shown = nullptr;
};

// The route of an answer type, or null when none reads it.
const AnswerRoute* routeOf(uint16_t type);

template <typename Method> struct ParserClass;
template <typename Holder> struct ParserClass<bool (Holder::*)(const uint8_t*, int)> {
    using type = Holder;
};

// What a parser runs on: the engine for a parser of its own, else the family holding it, which
// finds itself in the engine (Family::of).
template <typename Holder> Holder& parserHolder(DataEngine& e)
{
    if constexpr (std::is_same_v<Holder, DataEngine>)
        return e;
    else
        return Holder::of(e);
}

// Reads the body with a parser that takes (data, length), of the engine or of a family.
template <auto Method> bool body(DataEngine& e, const Answer& a)
{
    using Holder = typename ParserClass<decltype(Method)>::type;
    return (parserHolder<Holder>(e).*Method)(a.data(), a.length());
}

// Announces with 0 (or null), as most answers are announced.
template <auto Fire> void with0(DataEngine& e, const Answer&)
{
    (e.observer.get()->*Fire)({});
}

// Announces with the answer's request kind.
template <auto Fire> void withKind(DataEngine& e, const Answer& a)
{
    (e.observer.get()->*Fire)(a.tagType);
}

// The owner a family keeps in its state, for every request kind (Family::recordOwner).
template <typename Family, auto Owner> RecordOwner* ownedBy(DataEngine& e, uint8_t)
{
    return &Family::of(e).recordOwner(Owner);
}

// The security the engine shows, for the pages of the security open.
std::string_view shownSecurity(const DataEngine& e, const RecordOwner& owner);
// The security last asked for, for a page that shows whichever it asked for (a link may ask for
// another than the one open).
std::string_view lastAskedFor(const DataEngine& e, const RecordOwner& owner);

// Each family's rows, by type.
std::span<const AnswerRoute> accountRoutes();
std::span<const AnswerRoute> exchangeRateRoutes();
std::span<const AnswerRoute> fundRoutes();
std::span<const AnswerRoute> klineRoutes();
std::span<const AnswerRoute> level2Routes();
std::span<const AnswerRoute> listRoutes();
std::span<const AnswerRoute> minuteRoutes();
std::span<const AnswerRoute> networkRoutes();
std::span<const AnswerRoute> quoteRoutes();
std::span<const AnswerRoute> serviceTextRoutes();

// Every family's rows in one table sorted by type, merged on first use.
std::span<const AnswerRoute> answerRoutes();

}  // namespace AnswerRouting
