#pragma once

#include <string>
#include <string_view>

// Whose security a held record is, for answers that carry no code: the code the latest request
// named, and the code of the request whose answer is held. A page shows the record only for the
// security it shows.
struct RecordOwner {
    std::string asked, held;

    void ask(std::string_view code) { asked = code; }
    // The answer to the latest request was read and replaced the record.
    void settle() { held = asked; }
    void forget() { held.clear(); }
    bool isOf(std::string_view code) const { return !held.empty() && held == code; }
};
