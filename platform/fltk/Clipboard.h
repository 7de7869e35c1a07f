// The X11 clipboard: the CLIPBOARD selection, owned by a window of its own
// that answers every request (TARGETS, TIMESTAMP, MULTIPLE, each target's
// data, large data by INCR) beside FLTK, which would answer them for its
// own selections; read by the same conversions; and handed to a clipboard
// manager as the program ends, so that what was copied can still be pasted.
#pragma once

#include <string>
#include <vector>

// A target of the selection and its bytes, of the type the target names.
struct TSelectionData {
    std::string Target;
    std::string Bytes;
};

// The program's data on the clipboard, in place of what was there.
void OwnClipboard(std::vector<TSelectionData> data);

// Whether the program's data is still on the clipboard: no other program
// has copied since.
bool OwnsClipboard();

// The clipboard's text as UTF-8, from whichever program holds it; empty
// when it holds no text or its owner does not answer in time.
std::string ReadClipboardText();

// As the program ends: what it has on the clipboard goes to the clipboard
// manager, if one runs (SAVE_TARGETS), which is waited for a while.
void HandClipboardOver();
