// The system's clipboard, as the library's Clipboard object gives it: what
// the user copies out of the program and pastes into it.
#pragma once

#include <string>

class TForm;

class TClipboard {
public:
    // The form's client area as its window shows it on the screen: each of
    // the form's pixels k x k on a dense screen, and the picture's density
    // 96 x k dots per inch, so that a document shows it at the size seen.
    void AssignFormImage(TForm& form);
    // A table as text, cells separated by tabs and rows ended by line
    // feeds, and the same as an HTML table: a spreadsheet pastes its cells,
    // a word processor a table.
    void SetTable(const std::string& text, const std::string& html);
    // The text there, UTF-8; empty when it holds none.
    std::string AsText();
};

TClipboard* Clipboard();
