// The processing-time file beside the executable.
#pragma once

#include <string>

// The executable's full path with its extension replaced by ".txt".
std::string SourceFileName();

// Resets the shop model and fills the parts table from the file. On a file
// that is not there or cannot be read, or a table the shop cannot take, it
// shows a warning box and returns false.
bool ReadSourceFile(const std::string& fileName);

// ReadSourceFile of SourceFileName().
bool ReadSourceData();
