#pragma once

// Points, sizes and rectangles in points, with the origin at the top left and y growing
// downward, as every view draws.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    bool contains(Point p) const { return p.x >= x && p.x < maxX() && p.y >= y && p.y < maxY(); }
    // The common part; an empty rectangle (zero size) when they do not meet.
    Rect intersectedWith(const Rect& other) const
    {
        const double left = x > other.x ? x : other.x;
        const double top = y > other.y ? y : other.y;
        const double right = maxX() < other.maxX() ? maxX() : other.maxX();
        const double bottom = maxY() < other.maxY() ? maxY() : other.maxY();
        if (right <= left || bottom <= top) {
            return {left, top, 0, 0};
        }
        return {left, top, right - left, bottom - top};
    }
    bool operator==(const Rect&) const = default;
};
