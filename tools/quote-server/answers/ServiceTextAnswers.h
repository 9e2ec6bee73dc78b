#pragma once

#include <cstdint>
#include <vector>

class QuoteServer;

// The texts the server publishes for the user: the market commentary (2600 one item, 2602 a
// page), the pop-up message (2900), scrolling texts (2913), the home-page text (2914), the
// scrolling-message document (2945), the pop-up bulletin (2946), prompt texts (2947) and the
// interface text with its checksum (2954); and the image advertisement (2902).
void installServiceTextAnswers(QuoteServer& server);

// The advertisement's picture as PNG bytes: a banner of the given size, drawn afresh.
std::vector<uint8_t> advertisementPng(int width, int height);
