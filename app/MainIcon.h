// MAINICON: the picture of the application and its window, 32 x 32 pixels
// in 16 colours.
#pragma once

#include "platform/Forms.h"

TIcon MainIcon();
