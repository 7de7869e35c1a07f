// OLE's drop target for a form's window: files and text dragged onto it
// from Explorer, an editor or a browser. The drop reaches the window as a
// message of its own once the drag is over, so that a box the drop brings
// does not hold the program it came from. Include it after the platform's
// own headers: it includes windows.h.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/WinApi.h"

#include <shellapi.h>

struct TDropped {
    std::vector<std::string> FileNames;  // UTF-8; none for text
    std::string Text;                    // UTF-8
};

// The message that brings a drop; its lParam is a TDropped that the
// window takes and deletes.
UINT DroppedMessage();

// False when OLE cannot start or take the window.
bool RegisterDropTarget(HWND window);
void RevokeDropTarget(HWND window);

// The names an HDROP holds, in order.
std::vector<std::string> FileNamesOf(HDROP drop);
