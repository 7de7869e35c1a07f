// The modal message box: an icon, the text and one OK button.
#pragma once

#include <string>

void ShowMessageDialog(const std::string& text, const std::string& caption, int flags);
