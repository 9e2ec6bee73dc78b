#pragma once

#include <vector>

class HeadlessHost;

// What drawing the whole key window cost: its time and the fresh memory pages it touched (the
// process's minor page faults over the draw).
struct DrawCost {
    double milliseconds = 0;
    long pageFaults = 0;
};

// Draws the whole key window again, every view invalidated, as when a screen comes back.
DrawCost fullRedraw(HeadlessHost& host);
// The median of three such redraws right after each other: one draw slowed by the rest of the
// machine does not stand for the screen.
DrawCost typicalRedraw(HeadlessHost& host);

// Each reached screen's first full draw and its typical redraw right after it, for the tour's
// summary line: the median first draw and the slowest redraw over the screens.
class DrawTimes {
public:
    void add(const DrawCost& first, const DrawCost& again);
    // One line, or nothing before the first screen.
    void printSummary() const;

private:
    std::vector<double> firsts_;
    std::vector<double> agains_;
    long firstFaults_ = 0;
    int faultingScreens_ = 0;
};
