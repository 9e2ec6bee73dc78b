#pragma once

#include <memory>
#include <vector>

class HeadlessHost;
class UIView;

// What drawing the whole key window cost: its time and the fresh memory pages it touched (the
// process's minor page faults over the draw).
struct DrawCost {
    double milliseconds = 0;
    long pageFaults = 0;
};

// Times a step's screen drawn whole without changing what its picture shows. The picture must
// come from the draw the phone would make now: some views' drawing changes what they show next
// (an arrow shown once), so a forced drawing before it would show what the user never sees, and
// one after it would leave later steps' pictures with what no user could cause.
class ScreenTiming {
public:
    struct Costs {
        // The first full draw: what the phone draws now (the views new or invalidated, each for
        // the first time since), then every view that draw left alone, so each view draws once.
        DrawCost first;
        // The median of three redraws, every view invalidated, as when a screen comes back: one
        // draw slowed by the rest of the machine does not stand for the screen.
        DrawCost again;
    };

    // Notes the views drawn already and unchanged since, then draws the rest, as the phone would
    // now: the step's picture may be saved from it.
    explicit ScreenTiming(HeadlessHost& host);
    // Once the picture is saved: draws the views noted, then the whole screen three times, and
    // puts back what the views showed, their pictures and which were hidden. Other state these
    // drawings changed stays changed (the ticker sets its label's frame, colour and font again).
    Costs time();

private:
    HeadlessHost& host_;
    std::vector<std::shared_ptr<UIView>> drawnBefore_;
    DrawCost pictureDraw_;
};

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
