// The modal message box: an icon, the text and one OK button; on a dense
// screen everything k times larger.
#pragma once

#include <string>

void ShowMessageDialog(const std::string& text, const std::string& caption, int flags, int scale);
