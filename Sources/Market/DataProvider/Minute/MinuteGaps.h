#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// The fields of a point of a day's minute series that its chart completes.
template <typename Point> struct MinuteFields {
    int32_t Point::*price;
    int32_t Point::*average;
    int32_t Point::*volume;  // cumulative volume of the day
    int32_t Point::*minuteVolume;
};

// Fills the gaps of a day's minute series in place as its chart draws it: a price or average of
// 0 takes the one before it (the first point's, `opening`), a cumulative volume of 0 after the
// first point the one before it; and writes each point's own minute volume, the difference of
// the cumulative ones (negative where the feed's goes down, held within 32 bits). Running it
// again changes nothing.
template <typename Points, typename Point>
void fillMinuteGaps(Points& points, const MinuteFields<Point>& fields, int32_t opening)
{
    int32_t lastPrice = opening;
    int32_t lastAverage = opening;
    int32_t previousVolume = 0;
    bool first = true;
    for (Point& point : points) {
        int32_t& average = point.*fields.average;
        int32_t& price = point.*fields.price;
        int32_t& volume = point.*fields.volume;
        average = average > 0 ? (lastAverage = average) : lastAverage;
        price = price > 0 ? (lastPrice = price) : lastPrice;
        if (!first && volume == 0)
            volume = previousVolume;
        first = false;
        point.*fields.minuteVolume = int32_t(std::clamp<int64_t>(int64_t(volume) - previousVolume,
            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        previousVolume = volume;
    }
}
