#pragma once

// A colour as four components between 0 and 1 (red, green, blue, alpha), not premultiplied.
// The components are single precision because the named colours are written that way.
struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};
