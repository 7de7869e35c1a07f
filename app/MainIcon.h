// MAINICON: the picture of the application and its window, designed as
// 32 x 32 pixels in 16 colours.
#pragma once

#include "platform/Forms.h"

constexpr int MainIconSize = 32;

// The picture at size x size pixels, in the design's colours.
TIcon MainIcon(int size = MainIconSize);
