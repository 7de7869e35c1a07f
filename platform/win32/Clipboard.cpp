#include "platform/win32/Clipboard.h"

#include <cstring>
#include <cwchar>
#include <new>
#include <vector>

#include "platform/PngImage.h"
#include "platform/SysUtils.h"
#include "platform/win32/ClipboardFormats.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"

namespace {

// Another program may have the clipboard open for a moment: tried again,
// this many times, this long apart.
constexpr int OpenAttempts = 20;
constexpr DWORD OpenPause = 25;

// The clipboard, open for the window while the object lives.
class TOpenClipboard {
public:
    explicit TOpenClipboard(HWND window)
    {
        for (int attempt = 0; attempt < OpenAttempts && !open_; ++attempt) {
            open_ = OpenClipboard(window) != FALSE;
            if (!open_)
                Sleep(OpenPause);
        }
    }
    ~TOpenClipboard()
    {
        if (open_)
            CloseClipboard();
    }
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;

    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

const char* const ClipboardBusy = "Буфер обмена занят другой программой";

// Bytes put on the open clipboard as the format; the clipboard owns them
// once it has taken them.
void Put(UINT format, const void* bytes, size_t count)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, count);
    if (memory == nullptr)
        throw std::bad_alloc();
    std::memcpy(GlobalLock(memory), bytes, count);
    GlobalUnlock(memory);
    if (SetClipboardData(format, memory) == nullptr)
        GlobalFree(memory);
}

void Put(UINT format, const std::string& bytes) { Put(format, bytes.data(), bytes.size()); }

void PutUnicodeText(const std::wstring& text) { Put(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t)); }

// Opened and emptied, so that what is put next is the window's alone.
void Empty(const TOpenClipboard& clipboard)
{
    if (!clipboard.IsOpen())
        throw Exception(ClipboardBusy);
    EmptyClipboard();
}

}  // namespace

void CopyPictureToClipboard(HWND window, const TClipboardPicture& picture)
{
    // Made before the clipboard is opened, which others wait for meanwhile.
    std::string dib = DibBytes(picture, false);
    std::string dibV5 = DibBytes(picture, true);
    std::string png = PngBytes(picture.Width, picture.Height, picture.Width, picture.Pixels.data(),
                               picture.DotsPerInch, pcQuick);
    TOpenClipboard clipboard(window);
    Empty(clipboard);
    Put(CF_DIB, dib);
    Put(CF_DIBV5, dibV5);
    Put(RegisterClipboardFormatW(L"PNG"), png);
}

void CopyTableToClipboard(HWND window, const std::string& text, const std::string& html)
{
    std::wstring unicode = WithWindowsLineEnds(Widen(text));
    std::string htmlFormat = HtmlClipboardFormat(html);
    TOpenClipboard clipboard(window);
    Empty(clipboard);
    PutUnicodeText(unicode);
    Put(RegisterClipboardFormatW(L"HTML Format"), htmlFormat);
}

std::string ClipboardUnicodeText(HWND window)
{
    TOpenClipboard clipboard(window);
    if (!clipboard.IsOpen())
        throw Exception(ClipboardBusy);
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr)
        return {};
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (text == nullptr)
        return {};
    // Up to its NUL, and never past the memory it lies in.
    std::wstring copy(text, wcsnlen(text, GlobalSize(data) / sizeof(wchar_t)));
    GlobalUnlock(data);
    return Narrow(copy);
}
