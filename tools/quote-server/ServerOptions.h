#pragma once

#include "quote-server/PlausibleAnswers.h"
#include "quote-server/answers/PlausibleMarket.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What the stand-alone quote server is told on its command line.
struct ServerOptions {
    static constexpr long kDefaultPort = 12346;

    // The Nth answer of a type, skipped (no delay) or sent late.
    struct LateAnswer {
        uint16_t type = 0;
        size_t nth = 0;
        std::optional<long> seconds;
    };

    long port = kDefaultPort;
    PlausibleMarket::Choice market;
    AnswerManner manner;
    std::vector<LateAnswer> lateAnswers;
};

// The options of a command line (the program's name, then pairs of a switch and its value);
// none when any is not understood or its value is out of range.
std::optional<ServerOptions> parseServerOptions(int argc, const char* const* argv);
