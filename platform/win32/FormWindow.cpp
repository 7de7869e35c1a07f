#include "platform/win32/FormWindow.h"

#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/ImagePlacement.h"
#include "platform/Scaling.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/ImagePaint.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/FormCommands.h"

namespace {

// The application's class, so that the desktop tells its windows apart.
std::wstring FormClass() { return Widen(Application->WindowClass); }
constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW;
// The window's own bytes: its k.
constexpr int ScaleSlot = 0;
// The window's own message for the posted exceptions.
constexpr UINT ShowPostedExceptionsMessage = WM_APP + 1;

// What CreateWindowExW hands the window on creation.
struct TFormStart {
    TForm* Form;
    int Scale;
};

TForm* FormOf(HWND window) { return reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

int ScaleOf(HWND window) { return int(GetWindowLongPtrW(window, ScaleSlot)); }

TSize FrameOf(HWND window, unsigned dpi)
{
    return FrameSize(DWORD(GetWindowLongW(window, GWL_STYLE)), DWORD(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
}

TRect WorkAreaOf(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

// The form's k on a monitor of dpi.
int ScaleOn(const TForm& form, unsigned dpi, HMONITOR monitor)
{
    TRect work = WorkAreaOf(monitor);
    return WindowScale(dpi, form.Width(), form.Height(), work.Right - work.Left, work.Bottom - work.Top);
}

// The window's outer bounds on the monitor at the form's designed place: its
// client area k times the one its designed outer size gives at 96 dpi, in
// the frame of the monitor's density, at k times the designed place unless
// that leaves the work area.
TRect FormBounds(const TForm& form, int& k)
{
    RECT designed = {form.Left(), form.Top(), form.Left() + form.Width(), form.Top() + form.Height()};
    HMONITOR monitor = MonitorFromRect(&designed, MONITOR_DEFAULTTONEAREST);
    unsigned dpi = MonitorDpi(monitor);
    k = ScaleOn(form, dpi, monitor);
    TSize designFrame = FrameSize(FormStyle, 0, DesignDpi);
    TSize outer = OuterSize({form.Width() - designFrame.cx, form.Height() - designFrame.cy}, k,
                            FrameSize(FormStyle, 0, dpi));
    int left = form.Left() * k, top = form.Top() * k;
    return PlaceInWorkArea({left, top, left + outer.cx, top + outer.cy}, WorkAreaOf(monitor));
}

// Without this the system keeps a window wider than its caption's buttons;
// the chart copes with any client area down to a single pixel.
void AllowAnySize(HWND window, MINMAXINFO& info)
{
    TSize frame = FrameOf(window, WindowDpi(window));
    info.ptMinTrackSize = {frame.cx + 1, frame.cy + 1};
}

// The form takes the logical size the client area shows, when that changed.
void FitForm(HWND window, TForm& form)
{
    RECT client;
    GetClientRect(window, &client);
    int k = ScaleOf(window);
    int width = LogicalLength(client.right, k), height = LogicalLength(client.bottom, k);
    if (width != form.ClientWidth() || height != form.ClientHeight())
        form.DispatchResize(width, height);
}

// Moved to a monitor of another density, or the density changed: the same
// logical client area in the size Windows asks of us.
void TakeDpi(HWND window, TForm& form, unsigned dpi, const RECT& suggested)
{
    SetWindowLongPtrW(window, ScaleSlot, ScaleOn(form, dpi, MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)));
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    FitForm(window, form);
    InvalidateRect(window, nullptr, FALSE);
}

// The outer size Windows is to suggest for a monitor of dpi.
SIZE DpiScaledSizeOf(HWND window, const TForm& form, unsigned dpi)
{
    RECT client;
    GetClientRect(window, &client);
    int k = ScaleOn(form, dpi, MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    TSize outer = DpiScaledSize({client.right, client.bottom}, ScaleOf(window), k, FrameOf(window, dpi));
    return {outer.cx, outer.cy};
}

void Paint(HWND window, TForm& form)
{
    int k = ScaleOf(window);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // The form's colour only where no bitmap shows, so nothing flickers.
    const RECT& dirty = paint.rcPaint;
    HBRUSH background = CreateSolidBrush(RGB(RedOf(form.Color), GreenOf(form.Color), BlueOf(form.Color)));
    for (const TRect& r : BackgroundRects(form, {dirty.left, dirty.top, dirty.right, dirty.bottom}, k)) {
        RECT rect = {r.Left, r.Top, r.Right, r.Bottom};
        FillRect(dc, &rect, background);
    }
    DeleteObject(background);
    for (TImage* image : ImagesOf(form))
        PaintImage(dc, *image, dirty, k);
    EndPaint(window, &paint);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto& start = *static_cast<TFormStart*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(start.Form));
        SetWindowLongPtrW(window, ScaleSlot, start.Scale);
    }
    if (message == WM_GETMINMAXINFO) {
        AllowAnySize(window, *reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    }
    TForm* form = FormOf(window);
    if (form == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (HandleFormCommand(window, *form, ScaleOf(window), message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_SIZE: {  // also on minimise (to nothing) and restore
        int k = ScaleOf(window);
        form->DispatchResize(LogicalLength(LOWORD(lParam), k), LogicalLength(HIWORD(lParam), k));
        return 0;
    }
    case WM_GETDPISCALEDSIZE:
        *reinterpret_cast<SIZE*>(lParam) = DpiScaledSizeOf(window, *form, unsigned(wParam));
        return TRUE;
    case WM_DPICHANGED:
        TakeDpi(window, *form, LOWORD(wParam), *reinterpret_cast<RECT*>(lParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painting covers everything
    case WM_PAINT:
        Paint(window, *form);
        return 0;
    case ShowPostedExceptionsMessage:
        Application->ShowPostedExceptions();
        return 0;
    case WM_CLOSE:
        // Destroyed, not hidden: a modal loop that runs meanwhile, as the
        // system menu's, ends only with its window, and then the quit.
        if (form->DispatchClose())
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        RevokeDrops(window);  // while the window is still there to revoke
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterFormClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormProc;
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");  // at the system's density
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    std::wstring className = FormClass();
    windowClass.lpszClassName = className.c_str();
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

HWND CreateFormWindow(TForm& form)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterFormClass(instance))
        return nullptr;
    TFormStart start = {&form, 1};
    TRect bounds = FormBounds(form, start.Scale);
    return CreateWindowExW(0, FormClass().c_str(), Widen(form.Caption).c_str(), FormStyle, bounds.Left,
                           bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top, nullptr, nullptr,
                           instance, &start);
}

TShownArea ShownAreaOf(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return {client.right, client.bottom, ScaleOf(window)};
}

void ShowPostedExceptionsLater(HWND window) { PostMessageW(window, ShowPostedExceptionsMessage, 0, 0); }
