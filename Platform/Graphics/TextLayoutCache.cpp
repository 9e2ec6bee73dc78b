/*
 * Looks a layout up by text, font, box, alignment and mode, and builds it only on a miss.
 */
#include "Graphics/TextLayoutCache.h"

#include <functional>

TextLayoutCache& TextLayoutCache::forThisThread()
{
    thread_local TextLayoutCache cache;
    return cache;
}

size_t TextLayoutCache::KeyHash::operator()(const Key& key) const
{
    // Whatever is mixed in here must also count in Key's comparison, or equal keys could hash
    // apart and miss each other.
    size_t hash = std::hash<std::string>{}(key.text);
    const auto mix = [&hash](size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    mix(std::hash<std::string>{}(key.font.family()));
    mix(std::hash<double>{}(key.font.size()));
    mix(size_t(key.font.weight()));
    mix(std::hash<double>{}(key.box.width));
    mix(std::hash<double>{}(key.box.height));
    mix(size_t(key.alignment));
    mix(size_t(key.mode));
    return hash;
}

const TextLayout& TextLayoutCache::layout(
    std::string_view text, const Font& font, Size box, TextAlignment alignment, LineBreakMode mode)
{
    Key key{std::string(text), font, box, alignment, mode};
    if (const auto found = layouts_.find(key); found != layouts_.end())
        return *found->second;
    // Clearing destroys the layouts handed out earlier, so a returned reference holds only until
    // the next call that misses.
    if (layouts_.size() >= kCapacity)
        layouts_.clear();
    auto made = std::make_unique<TextLayout>(text, font, box, alignment, mode);
    return *layouts_.emplace(std::move(key), std::move(made)).first->second;
}
