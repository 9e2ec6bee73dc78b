#pragma once

#include "Graphics/TextLayout.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// Layouts of the texts drawn lately, for the ones drawn again frame after frame (a chart's
// labels, legends and dates): laying text out costs many times more than drawing it. One cache
// a thread, as layouts belong to the thread's drawing; when full it starts again empty.
class TextLayoutCache {
public:
    static TextLayoutCache& forThisThread();

    const TextLayout& layout(std::string_view text, const Font& font, Size box,
        TextAlignment alignment, LineBreakMode mode);

private:
    struct Key {
        std::string text;
        Font font;
        Size box;
        TextAlignment alignment;
        LineBreakMode mode;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    // Room for a chart's changing values over a drag of the cursor across a hundred bars (the
    // float panel's and the strip's dozen texts a bar) besides the screen's fixed texts; a
    // layout of a short text takes about a kilobyte.
    static constexpr size_t kCapacity = 2048;

    std::unordered_map<Key, std::unique_ptr<TextLayout>, KeyHash> layouts_;
};
