#pragma once

// The four moving averages of the volume at one bar, in the bars' volume units; the same form
// as MA_VALUE, so one line drawer serves both.
class VOL_VALUE {
public:
    float dVol1 = 0, dVol2 = 0, dVol3 = 0, dVol4 = 0;  // over 5, 10, 20 and 30 bars
};
