/*
 * Finds pixel densities and frame sizes through the newest function the running Windows has,
 * falling back step by step to older ones. A window's density comes from the window itself, else
 * from its nearest monitor, else from the whole screen, and last from DesignDpi. Awareness and
 * frame sizes are tried in the same newest-first order.
 */
#include "platform/win32/Dpi.h"

#include "platform/win32/WinApi.h"

namespace {

// A function of user32 by its name, null where this Windows has none.
template <class TFunction>
TFunction* User32Function(const char* name)
{
    // GetModuleHandleW takes no reference, so there is nothing to free.
    FARPROC function = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<TFunction*>(reinterpret_cast<void (*)()>(function));
}

// shcore.dll, from Windows 8.1 on; MDT_EFFECTIVE_DPI.
using TGetDpiForMonitor = HRESULT WINAPI(HMONITOR, int, UINT*, UINT*);
constexpr int EffectiveDpi = 0;

// The library is loaded on the first call and stays loaded; a failed load is remembered as null
// and not tried again.
TGetDpiForMonitor* GetDpiForMonitorFunction()
{
    // Only from the system's own folder, never one beside the program.
    static HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (shcore == nullptr)
        return nullptr;
    FARPROC function = GetProcAddress(shcore, "GetDpiForMonitor");
    return reinterpret_cast<TGetDpiForMonitor*>(reinterpret_cast<void (*)()>(function));
}

unsigned SystemDpi()
{
    HDC screen = GetDC(nullptr);
    int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? unsigned(dpi) : DesignDpi;
}

}  // namespace

void BecomeDpiAware()
{
    auto* isAware = User32Function<decltype(IsProcessDPIAware)>("IsProcessDPIAware");
    if (isAware == nullptr || isAware())
        return;
    auto* setContext = User32Function<decltype(SetProcessDpiAwarenessContext)>("SetProcessDpiAwarenessContext");
    // The second context is tried only when the first is refused; if both are, SetProcessDPIAware
    // below still gives one density for the whole system.
    if (setContext != nullptr && (setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ||
                                  setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)))
        return;
    if (auto* setAware = User32Function<decltype(SetProcessDPIAware)>("SetProcessDPIAware"))
        setAware();
}

unsigned MonitorDpi(HMONITOR monitor)
{
    UINT x = 0, y = 0;
    if (TGetDpiForMonitor* getDpi = GetDpiForMonitorFunction())
        if (getDpi(monitor, EffectiveDpi, &x, &y) == S_OK && x > 0)
            return x;
    return SystemDpi();
}

unsigned WindowDpi(HWND window)
{
    // Zero means the call failed, and the monitor is asked instead.
    if (auto* getDpi = User32Function<decltype(GetDpiForWindow)>("GetDpiForWindow"))
        if (UINT dpi = getDpi(window))
            return dpi;
    return MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

TSize FrameSize(unsigned long style, unsigned long exStyle, unsigned dpi)
{
    // Around an empty client area the adjusted rectangle is the frame alone: edges of -8, -31, 8
    // and 8 give 16 x 39.
    RECT frame = {0, 0, 0, 0};
    auto* adjust = User32Function<decltype(AdjustWindowRectExForDpi)>("AdjustWindowRectExForDpi");
    if (adjust == nullptr || !adjust(&frame, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);  // the system's density's frame
    return {frame.right - frame.left, frame.bottom - frame.top};
}
