#include "Market/Tech/RecycledVector.h"

#include <gtest/gtest.h>

namespace {

// An element type of this test alone, so that no other vector shares its spares.
struct Probe {
    int value = 0;
};

// A vector made after others went starts empty in the largest room they left, and a room is
// taken only once.
TEST(RecycledVector, StartsInTheLargestRoomLeft)
{
    const Probe* largest = nullptr;
    {
        RecycledVector<Probe> small, large;
        small.resize(10);
        large.resize(1000);
        largest = large.data();
    }
    RecycledVector<Probe> next;
    EXPECT_TRUE(next.empty());
    EXPECT_GE(next.capacity(), 1000u);
    next.resize(1000);
    EXPECT_EQ(next.data(), largest);
    RecycledVector<Probe> after;
    EXPECT_LT(after.capacity(), 1000u);
}

// Past the bound, a larger room given back replaces the smallest kept.
TEST(RecycledVector, KeepsTheLargestRoomsUpToItsBound)
{
    constexpr size_t kept = RecycledVector<Probe>::kSpares;
    {
        std::vector<RecycledVector<Probe>> many(kept + 1);
        for (size_t i = 0; i < many.size(); ++i)
            many[i].resize(100 + i);
    }
    std::vector<RecycledVector<Probe>> taken(kept + 1);
    for (size_t i = 0; i < kept; ++i)
        EXPECT_GE(taken[i].capacity(), 100 + kept - i) << i;
    EXPECT_EQ(taken[kept].capacity(), 0u);
}

}  // namespace
