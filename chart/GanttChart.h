// The Gantt chart of the schedule held in the shop model, painted into an
// image: one row per machine that has operations, one open bar per operation.
#pragma once

#include <cstdint>

#include "platform/ExtCtrls.h"

// The area the rows and bars are scaled into, and the scales themselves.
struct TChartFrame {
    int32_t W;  // image width less the margins for axis and labels
    int32_t H;  // image height less the room for the time labels
    float sx;   // pixels per time unit
    float sy;   // pixels per row; 0 while no machine has a row
};

TChartFrame ChartFrame(const TImage& image);

// Matches the image's bitmap to its size and draws the chart from scratch.
void PaintChart(TImage& image);
