// Compares two pictures, or two folders of pictures by name (a screen tour before and after a
// change to the drawing code): for each pair, how many pixels differ, by how much at most in
// one channel, and the box holding them. Exits 1 when a pair differs by more than the tolerance
// in any channel, or a picture is missing or unreadable on either side.
// Usage: pixel-diff BEFORE AFTER [--tolerance N]

#include "Graphics/Surface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

struct Difference {
    long pixels = 0;
    int worst = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
};

int channelDifference(Surface::Pixel a, Surface::Pixel b)
{
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green),
        std::abs(a.blue - b.blue), std::abs(a.alpha - b.alpha)});
}

Difference compare(const Surface& before, const Surface& after)
{
    Difference difference{0, 0, before.width(), before.height(), -1, -1};
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const int channel = channelDifference(before.pixel(x, y), after.pixel(x, y));
            if (channel == 0)
                continue;
            ++difference.pixels;
            difference.worst = std::max(difference.worst, channel);
            difference.left = std::min(difference.left, x);
            difference.top = std::min(difference.top, y);
            difference.right = std::max(difference.right, x);
            difference.bottom = std::max(difference.bottom, y);
        }
    }
    return difference;
}

// True when the pair is within the tolerance; says what differs either way.
bool report(const std::string& name, const std::string& beforePath, const std::string& afterPath,
    int tolerance)
{
    const auto before = Surface::readPng(beforePath);
    const auto after = Surface::readPng(afterPath);
    if (!before || !after) {
        std::printf(
            "%s: cannot read %s\n", name.c_str(), !before ? beforePath.c_str() : afterPath.c_str());
        return false;
    }
    if (before->size() != after->size()) {
        std::printf("%s: sizes differ\n", name.c_str());
        return false;
    }
    const Difference difference = compare(*before, *after);
    if (difference.pixels == 0) {
        std::printf("%s: same\n", name.c_str());
        return true;
    }
    std::printf("%s: %ld pixels differ, at most %d in a channel, within x %d-%d, y %d-%d\n",
        name.c_str(), difference.pixels, difference.worst, difference.left, difference.right,
        difference.top, difference.bottom);
    return difference.worst <= tolerance;
}

std::set<std::string> picturesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--tolerance")) {
        std::fprintf(stderr, "usage: pixel-diff BEFORE AFTER [--tolerance N]\n");
        return 2;
    }
    const std::filesystem::path before = argv[1], after = argv[2];
    const int tolerance = argc == 5 ? std::atoi(argv[4]) : 0;
    if (!std::filesystem::is_directory(before) || !std::filesystem::is_directory(after))
        return report(after.filename().string(), before.string(), after.string(), tolerance) ? 0
                                                                                             : 1;

    std::set<std::string> names = picturesIn(before);
    names.merge(picturesIn(after));
    bool within = true;
    for (const std::string& name : names)
        within =
            report(name, (before / name).string(), (after / name).string(), tolerance) && within;
    return within ? 0 : 1;
}
