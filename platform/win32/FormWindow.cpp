#include "platform/win32/FormWindow.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/win32/ImagePaint.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"

namespace {

// The application's class, so that the desktop tells its windows apart.
std::wstring FormClass() { return Widen(Application->WindowClass); }

TForm* FormOf(HWND window) { return reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

// Without this the system keeps a window wider than its caption's buttons;
// the chart copes with any client area down to a single pixel.
void AllowAnySize(HWND window, MINMAXINFO& info)
{
    RECT frame = {0, 0, 1, 1};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(window, GWL_EXSTYLE)));
    info.ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
}

void Paint(HWND window, TForm& form)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // The form's colour only where no image lies, so nothing flickers.
    SaveDC(dc);
    for (const auto& control : form.Controls())
        if (dynamic_cast<TImage*>(control.get()) != nullptr)
            ExcludeClipRect(dc, control->Left(), control->Top(), control->Left() + control->Width(),
                            control->Top() + control->Height());
    HBRUSH background = CreateSolidBrush(RGB(RedOf(form.Color), GreenOf(form.Color), BlueOf(form.Color)));
    FillRect(dc, &paint.rcPaint, background);
    DeleteObject(background);
    RestoreDC(dc, -1);
    for (const auto& control : form.Controls())
        if (auto* image = dynamic_cast<TImage*>(control.get()))
            PaintImage(dc, *image, paint.rcPaint);
    EndPaint(window, &paint);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (message == WM_GETMINMAXINFO) {
        AllowAnySize(window, *reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    }
    TForm* form = FormOf(window);
    if (form == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_SIZE:  // also on minimise (to nothing) and restore
        form->DispatchResize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painting covers everything
    case WM_PAINT:
        Paint(window, *form);
        return 0;
    case WM_CLOSE:
        if (form->DispatchClose())
            ShowWindow(window, SW_HIDE);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterFormClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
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
    return CreateWindowExW(0, FormClass().c_str(), Widen(form.Caption).c_str(), WS_OVERLAPPEDWINDOW, form.Left(),
                           form.Top(), form.Width(), form.Height(), nullptr, nullptr, instance, &form);
}
