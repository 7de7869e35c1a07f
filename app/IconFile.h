// The program's icon as files, written at build time: a Windows icon (.ico)
// for the executable's resource, a PNG for the desktop.
#pragma once

#include <string>
#include <vector>

#include "platform/Forms.h"

// The images smaller than 256 pixels are 16-colour bitmaps with an opaque
// mask; larger ones are PNG. Empty when an image has no pixel, is larger
// than 256 or a bitmap needs more than 16 colours.
std::string IcoBytes(const std::vector<TIcon>& images);

// One picture as a PNG file.
std::string IconPngBytes(const TIcon& icon);
