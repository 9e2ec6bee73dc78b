#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class QuoteServer;

// The body of a security-query answer when the text is no code of its own and starts several
// codes (or names several securities); nothing otherwise. The static-data request of such a
// text is answered with it, as a search keystroke expects.
std::optional<std::vector<uint8_t>> severalMatches(std::string_view text);

// The key query (2000) and the security query (2943): the securities whose code, with or
// without its market prefix, starts with the typed text, or whose name holds it.
void installLookupAnswers(QuoteServer& server);
