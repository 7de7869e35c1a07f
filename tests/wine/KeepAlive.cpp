// keep-alive: keeps Wine's desktop up for the tests' run. Wine ends the
// desktop process a second after the last program using it ends, and the
// next program waits seconds for a new one; a hidden window here holds it
// until the session kills this program.
#include "platform/win32/WinApi.h"

int wmain()
{
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (window == nullptr)
        return 1;
    Sleep(INFINITE);
    return 0;
}
