#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class QuoteServer;

// The body of a security-query answer when the text is no code of its own and finds several
// securities, or one by its name or initials; nothing otherwise (the text then starts the code of
// one security, or finds none). The static-data request of such a text is answered with it, as a
// search keystroke expects.
std::optional<std::vector<uint8_t>> searchMatches(std::string_view text);

// The key query (2000) and the security query (2943): the securities whose code, with or
// without its market prefix, starts with the typed text, whose name holds it, or whose name's
// pinyin initials start with it; Latin letters in either case.
void installLookupAnswers(QuoteServer& server);
