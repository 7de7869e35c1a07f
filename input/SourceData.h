// The processing-time file beside the executable.
#pragma once

#include <string>
#include <string_view>

// The executable's full path with its extension replaced by ".txt".
std::string SourceFileName();

// Resets the shop model and fills the parts table from the file. On a file
// that is not there or cannot be read, or a table the shop cannot take, it
// shows a warning box and returns false.
bool ReadSourceFile(const std::string& fileName);

// ReadSourceFile of SourceFileName().
bool ReadSourceData();

// Bytes given otherwise than as the file (dropped, pasted), read as the
// file's are. A table the shop can take replaces the parts table, the old
// schedule released; otherwise its box shows, the shop model stays as it
// was and the result is false.
bool ReplaceSourceData(std::string_view bytes);
