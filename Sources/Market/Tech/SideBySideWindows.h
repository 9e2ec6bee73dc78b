#pragma once

#include "Market/Tech/FloatLanes.h"

#include <array>
#include <cstddef>
#include <cstring>

// Sums over the windows of a float series whose every step depends on the window's own mean
// (squared or absolute deviations) cannot run along the series; they run side by side
// instead, one window in each lane of a vector and several vectors at once: each sum is a
// chain of dependent steps, a vector takes four chains through one instruction, and the
// vectors' chains overlap. Each lane does exactly the float steps of its window's own walk.
namespace SideBySide {

using namespace FloatLanes;

// The sums of `vectors` x kLanes consecutive windows of `length` values: the window of lane l
// has the mean `means[l]` and its value i at `first[l + stride * i]` (stride 1 walks a window oldest
// first from its oldest value, -1 newest first from its newest). `step(sum, value, mean)` is
// one step of the walk, starting from sums of 0. The caller pads the series and the means so
// that the lanes past its last window read values that are there.
template <size_t vectors, typename Step>
std::array<float, kLanes * vectors> windowSums(
    const float* first, const float* means, size_t length, ptrdiff_t stride, const Step& step)
{
    std::array<Lanes, vectors> mean, sums{};
    for (size_t v = 0; v < vectors; ++v)
        mean[v] = lanesAt(means + v * kLanes);
    for (size_t i = 0; i < length; ++i) {
        const float* row = first + stride * static_cast<ptrdiff_t>(i);
        for (size_t v = 0; v < vectors; ++v)
            sums[v] = step(sums[v], lanesAt(row + v * kLanes), mean[v]);
    }
    std::array<float, kLanes * vectors> out;
    std::memcpy(out.data(), sums.data(), sizeof out);
    return out;
}

}  // namespace SideBySide
