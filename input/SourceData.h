// The processing-time file beside the executable.
#pragma once

#include <string>
#include <string_view>

// The boxes' caption and the texts of a data file not read, in UTF-8; the
// web page shows them too, before the program runs.
inline constexpr const char* DataErrorCaption = "Ошибка в исходных данных";
inline constexpr const char* FileNotFound = "Файл с исходными данными не найден";
inline constexpr const char* FileNoAccess = "Нет доступа к файлу с исходными данными";

// The executable's full path with its extension replaced by ".txt".
std::string SourceFileName();

// Resets the shop model and fills the parts table from the file. On a file
// that is not there or cannot be read, or a table the shop cannot take, it
// shows a warning box and returns false.
bool ReadSourceFile(const std::string& fileName);

// ReadSourceFile of SourceFileName(), or ReplaceGivenFile where the user
// gave data in its place.
bool ReadSourceData();

// Bytes read as the file's are, whole (a tool's or a test's; the user's go
// through ReplaceGivenData). A table the shop can take replaces the parts
// table, the old schedule released; otherwise its box shows, the shop model
// stays as it was and the result is false.
bool ReplaceSourceData(std::string_view bytes);

// Data the user gives while a chart shows (a table pasted or dropped),
// read as ReplaceSourceData reads it; refused the same way, with a box of
// its own, when it holds no number or is no text (a picture, a program, a
// spreadsheet's own file, dropped by mistake): such data must not empty
// the chart.
bool ReplaceGivenData(std::string_view bytes);
// The same of a file given (dropped): a folder, or a file not found or not
// to be read, is refused with its box.
bool ReplaceGivenFile(const std::string& fileName);
