#pragma once

#include "quote-server/answers/AnswerBody.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Answer bodies of the login and start-up service messages, written with the local quote
// server's body writer.
namespace AccountAnswerFixtures {

// A rights validity code: begin date in the low half, end date in the high half.
inline int32_t validity(int by, int bm, int bd, int ey, int em, int ed)
{
    const auto half = [](int y, int m, int d) { return uint32_t((y - 2000) | m << 7 | d << 11); };
    return int32_t(half(by, bm, bd) | half(ey, em, ed) << 16);
}

inline void u64(AnswerBody& body, uint64_t value)
{
    body.i32(int32_t(uint32_t(value))).i32(int32_t(uint32_t(value >> 32)));
}

struct Login {
    int8_t result = 0;
    uint64_t session = 0x1122334455667788ull;  // sent only for the results that carry one
    uint64_t mask = 0;
    std::vector<int32_t> codes;
    std::optional<std::vector<std::pair<int8_t, std::string>>> prompts;

    bool carriesSession() const { return result == 0 || result == 6 || result == 7 || result == 9; }
    // Where the optional prompts begin.
    size_t codesEnd() const { return 1 + (carriesSession() ? 8 : 0) + 8 + 2 + 4 * codes.size(); }

    std::vector<uint8_t> body() const
    {
        AnswerBody body;
        body.i8(result);
        if (carriesSession())
            u64(body, session);
        u64(body, mask);
        body.i16(int16_t(codes.size()));
        for (int32_t code : codes)
            body.i32(code);
        if (prompts) {
            body.i16(int16_t(prompts->size()));
            for (const auto& [right, text] : *prompts)
                body.i8(right).text(text);
        }
        return body.bytes();
    }
};

}  // namespace AccountAnswerFixtures
