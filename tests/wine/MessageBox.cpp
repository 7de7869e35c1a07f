// message-box OUT-FILE BUTTON: waits up to a minute for a message box that
// another program shows, writes its text into OUT-FILE in UTF-8, then
// presses its button BUTTON (the number MessageBox returns for it: 1 OK,
// 2 Cancel, 4 Retry, 6 Yes, ...) and waits for the box to close. Ends with
// 1 when no such box appeared, or it stayed.
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"

namespace {

// The static control that holds a message box's text.
constexpr int kTextId = 0xFFFF;
constexpr int kTries = 600;
constexpr DWORD kPause = 100;

bool HasClass(HWND window, const wchar_t* name)
{
    wchar_t text[64];
    return GetClassNameW(window, text, 64) > 0 && std::wcscmp(text, name) == 0;
}

BOOL CALLBACK FindChildDialog(HWND child, LPARAM found)
{
    if (!HasClass(child, L"#32770"))
        return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// A dialog of another process with a text and no pages inside: a wizard
// holds its pages as dialogs of their own.
BOOL CALLBACK FindBox(HWND window, LPARAM result)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() || !IsWindowVisible(window) || !HasClass(window, L"#32770"))
        return TRUE;
    HWND text = GetDlgItem(window, kTextId);
    if (text == nullptr || !HasClass(text, L"Static"))
        return TRUE;
    bool pages = false;
    EnumChildWindows(window, FindChildDialog, reinterpret_cast<LPARAM>(&pages));
    if (pages)
        return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    const int button = _wtoi(argv[2]);
    HWND box = nullptr;
    for (int i = 0; i < kTries && box == nullptr; ++i) {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
        if (box == nullptr)
            Sleep(kPause);
    }
    HWND pressed = box == nullptr ? nullptr : GetDlgItem(box, button);
    if (pressed == nullptr)
        return 1;
    std::wstring text(4096, L'\0');
    text.resize(GetDlgItemTextW(box, kTextId, text.data(), static_cast<int>(text.size())));
    FILE* out = _wfopen(argv[1], L"wb");
    if (out == nullptr)
        return 1;
    std::fputs(Narrow(text).c_str(), out);
    if (std::fclose(out) != 0)
        return 1;
    if (!PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(pressed)))
        return 1;
    for (int i = 0; i < kTries && IsWindow(box); ++i)
        Sleep(kPause / 10);
    return IsWindow(box) ? 1 : 0;
}
