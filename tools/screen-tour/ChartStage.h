#pragma once

#include "DrawnLine.h"
#include "Tour.h"

#include "Market/View/ChartStrokes.h"

#include <functional>
#include <memory>

class DataEngine;
class UIView;
struct TourSecurity;

// A bare screen of the tour's own that shows one chart view at a time, filled from the quote
// server, so a chart can be looked at before a screen of the application holds it.
namespace chart_stage {

// Sends the requests as one group and runs the loop until `arrived` holds (awaitArrival, longer
// while an ask of the owners of the records it waits for is still to go); false on time-out.
bool fetch(TourContext& tour, const std::function<void(DataEngine&)>& requests,
    const std::function<bool()>& arrived, const StepOwners& owners = {});

// Makes the security whose records were fetched the one shown, under its static record's kind,
// as opening it from a list row does: a chart draws only the records of the security shown.
void showFetched(const TourSecurity& security);

// The area a portrait chart gets on the stage, below the status bar.
Rect portraitFrame();
// The size of a landscape chart; the stage turns it a quarter to fit the portrait window.
Size landscapeSize();

// Puts the chart on the stage (pushing the stage when it is not on top), in place of the one
// shown before, and lets it settle.
StepOutcome show(TourContext& tour, const std::shared_ptr<UIView>& chart);
// The same for a landscape chart of landscapeSize(), turned a quarter clockwise.
StepOutcome showTurned(TourContext& tour, const std::shared_ptr<UIView>& chart);

// The step's picture must show the chart's data line, in the colour of a time-share chart's price
// line, in its plotting area: a chart of grid lines alone shows none of the server's data.
template <typename Chart> void checkDataLine(TourContext& tour, const std::shared_ptr<Chart>& chart)
{
    tour.checkPicture("the chart's data line", [&tour, chart] {
        return showsLineIn(tour.host.surface(), chart->convertRect(chart->rtMin(), nullptr),
            chart_strokes::namedColor("clrPriceLine"));
    });
}

}  // namespace chart_stage
