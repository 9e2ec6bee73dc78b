#pragma once

// How a security's prices are printed: the width a price text may take, sign and point
// included, and its decimal digits (the engine gives the current security's).
struct PriceFormat {
    int width = 0;
    int digits = 2;
};
