// window-rect CLASS OUT-FILE: writes "left top right bottom", the outer
// bounds of the first top-level window of that class in the screen's own
// pixels, into OUT-FILE (Wine's programs get files, never pipes).
#include <cstdio>

#include "platform/win32/WinApi.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    // Bounds as they are, not as a program of 96 dpi would see them.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    HWND window = FindWindowW(argv[1], nullptr);
    RECT bounds;
    if (window == nullptr || !GetWindowRect(window, &bounds))
        return 1;
    FILE* out = _wfopen(argv[2], L"w");
    if (out == nullptr)
        return 1;
    std::fprintf(out, "%ld %ld %ld %ld\n", bounds.left, bounds.top, bounds.right, bounds.bottom);
    return std::fclose(out) == 0 ? 0 : 1;
}
