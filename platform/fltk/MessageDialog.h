// The modal message box: an icon, the text and one OK button; on a dense
// screen everything k times larger.
#pragma once

#include <string>

#include "platform/Graphics.h"

// Shown in the middle of workArea.
void ShowMessageDialog(const std::string& text, const std::string& caption, int flags, int scale,
                       const TRect& workArea);
