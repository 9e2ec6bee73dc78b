#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What a scrolling-message document ("wml" root, one "tlt" element a message) holds: the message
// texts and, as separate lists, every "t" (scroll kind), "s" (pace) and "c" (colour) attribute
// met, each in document order. The lists are independent: a message without an attribute adds
// nothing to that attribute's list.
struct ScrollMessageList {
    std::vector<std::string> scrollInfo;
    std::vector<std::string> scrollColor;
    std::vector<std::string> scrollType;
    std::vector<std::string> scrollSpeed;

    // Reads a document into the lists. A "wml" start empties them; without one, what the document
    // holds is added to what is there. A message of blanks alone is kept as an empty message; one
    // with no text at all (no character data since the last element's end) is left out.
    // False for a document that is not well-formed: what was read before the fault stays.
    bool read(std::span<const uint8_t> document);
};
