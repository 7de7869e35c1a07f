// The display backend of the Windows build: plain Win32, wide-character
// functions only.
#include "platform/Backend.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/FormCommands.h"

namespace {

class TWin32Backend : public TBackend {
public:
    // Windows needs no connection; the density must be known before the
    // first window or box.
    void Open() override { BecomeDpiAware(); }
    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    void Run(TForm& mainForm) override;
    void Quit() override;
    void Invalidate(TForm&) override;
    void ShowPostedExceptionsLater() override;
    TShownArea ShownArea(TForm& form) override;
    void CopyPicture(const TClipboardPicture& picture) override { CopyPictureToClipboard(window_, picture); }
    void CopyTable(const std::string& text, const std::string& html) override
    {
        CopyTableToClipboard(window_, text, html);
    }
    std::string ClipboardText() override { return ClipboardUnicodeText(window_); }

private:
    HWND window_ = nullptr;
    bool quit_ = false;
    // Posted while the window was being made, before it was known.
    bool postedEarly_ = false;
};

// Maximised or minimised when the program was started so, by a shortcut
// or another program; otherwise in the normal state.
int StartupShowState()
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
}

int TWin32Backend::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    // The box belongs to the main window once there is one; before that it
    // is still modal to every window of the program.
    UINT modality = window_ != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
    return MessageBoxW(window_, Widen(text).c_str(), Widen(caption).c_str(), UINT(flags) | modality);
}

void TWin32Backend::Run(TForm& mainForm)
{
    // The first resize, and with it the chart, comes before the window shows.
    HWND window = CreateFormWindow(mainForm);
    if (window == nullptr)
        throw Exception("Не удалось создать окно программы");
    window_ = window;
    if (postedEarly_)
        ::ShowPostedExceptionsLater(window);
    postedEarly_ = false;
    ShowWindow(window, StartupShowState());
    UpdateWindow(window);
    AcceptDrops(window);
    MSG message;
    // Until Quit's WM_QUIT, or Quit from within a modal loop that took it.
    while (!quit_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    window_ = nullptr;
    if (IsWindow(window))
        DestroyWindow(window);
}

void TWin32Backend::Quit()
{
    quit_ = true;
    PostQuitMessage(0);
}

void TWin32Backend::Invalidate(TForm&)
{
    if (window_ != nullptr)
        InvalidateRect(window_, nullptr, FALSE);
}

TShownArea TWin32Backend::ShownArea(TForm& form)
{
    return window_ != nullptr ? ShownAreaOf(window_) : TBackend::ShownArea(form);
}

// To the window, not the thread: the modal loops of a box or of a resize by
// the frame would drop a message for the thread.
void TWin32Backend::ShowPostedExceptionsLater()
{
    if (window_ != nullptr)
        ::ShowPostedExceptionsLater(window_);
    else
        postedEarly_ = true;
}

}  // namespace

TBackend& Backend()
{
    static TWin32Backend backend;
    return backend;
}
