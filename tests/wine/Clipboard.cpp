// clipboard get png|dib|dibv5|text|html OUT-FILE | formats OUT-FILE |
// put-text IN-FILE: the Windows clipboard as another program uses it.
// get: the format's bytes into OUT-FILE: the registered "PNG" as they are;
// CF_DIB and CF_DIBV5 as a BMP file, a file header put before them; the
// Unicode text as UTF-8; of "HTML Format" the fragment its header points to,
// once the header's offsets are checked. formats: the names of what the
// clipboard holds, one a line. put-text: the UTF-8 text IN-FILE holds, as
// Unicode text. Exit code 1 when the clipboard lacks what was asked for.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"

namespace {

int Fail(const char* why)
{
    std::fprintf(stderr, "clipboard: %s\n", why);
    return 1;
}

bool Write(const wchar_t* path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file);
}

// The format's bytes, as much as the clipboard's memory for it holds.
bool Get(UINT format, std::string& bytes)
{
    HANDLE data = GetClipboardData(format);
    if (data == nullptr)
        return false;
    const char* locked = static_cast<const char*>(GlobalLock(data));
    if (locked == nullptr)
        return false;
    bytes.assign(locked, GlobalSize(data));
    GlobalUnlock(data);
    return true;
}

// A BMP file of a device-independent bitmap: the file header before it.
std::string BmpFile(const std::string& dib)
{
    BITMAPFILEHEADER header{};
    DWORD headerSize = 0;
    std::memcpy(&headerSize, dib.data(), sizeof headerSize);
    BITMAPINFOHEADER info{};
    std::memcpy(&info, dib.data(), sizeof info);
    DWORD masks = info.biCompression == BI_BITFIELDS && headerSize == sizeof info ? 3 * sizeof(DWORD) : 0;
    header.bfType = 0x4D42;  // "BM"
    header.bfSize = DWORD(sizeof header + dib.size());
    header.bfOffBits = DWORD(sizeof header + headerSize + masks + info.biClrUsed * sizeof(RGBQUAD));
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + dib;
}

// The number after NAME: in the header.
bool Offset(const std::string& html, const char* name, size_t& offset)
{
    size_t at = html.find(name);
    if (at == std::string::npos)
        return false;
    offset = std::strtoul(html.c_str() + at + std::strlen(name), nullptr, 10);
    return true;
}

// The fragment of "HTML Format", where every offset of its header points.
bool HtmlFragment(std::string html, std::string& fragment, std::string& why)
{
    html.resize(std::strlen(html.c_str()));  // the memory may be larger
    size_t startHtml = 0, endHtml = 0, startFragment = 0, endFragment = 0;
    if (html.rfind("Version:", 0) != 0 || !Offset(html, "StartHTML:", startHtml) ||
        !Offset(html, "EndHTML:", endHtml) || !Offset(html, "StartFragment:", startFragment) ||
        !Offset(html, "EndFragment:", endFragment)) {
        why = "a header without its offsets";
        return false;
    }
    const std::string startMark = "<!--StartFragment-->", endMark = "<!--EndFragment-->";
    if (endHtml != html.size() || html.compare(startHtml, 6, "<html>") != 0 ||
        startFragment < startMark.size() || html.compare(startFragment - startMark.size(), startMark.size(), startMark) != 0 ||
        html.compare(endFragment, endMark.size(), endMark) != 0 || startFragment > endFragment) {
        why = "offsets that point elsewhere";
        return false;
    }
    fragment = html.substr(startFragment, endFragment - startFragment);
    return true;
}

std::string FormatName(UINT format)
{
    switch (format) {
    case CF_TEXT: return "CF_TEXT";
    case CF_BITMAP: return "CF_BITMAP";
    case CF_OEMTEXT: return "CF_OEMTEXT";
    case CF_DIB: return "CF_DIB";
    case CF_UNICODETEXT: return "CF_UNICODETEXT";
    case CF_LOCALE: return "CF_LOCALE";
    case CF_DIBV5: return "CF_DIBV5";
    }
    wchar_t name[256];
    int length = GetClipboardFormatNameW(format, name, 256);
    if (length > 0)
        return Narrow(std::wstring(name, size_t(length)));
    std::string number = "#";
    number.append(std::to_string(format));
    return number;
}

int GetKind(const std::wstring& kind, const wchar_t* out)
{
    std::string bytes;
    if (kind == L"png") {
        if (!Get(RegisterClipboardFormatW(L"PNG"), bytes))
            return Fail("no PNG");
    } else if (kind == L"dib" || kind == L"dibv5") {
        if (!Get(kind == L"dib" ? CF_DIB : CF_DIBV5, bytes))
            return Fail("no device-independent bitmap");
        bytes = BmpFile(bytes);
    } else if (kind == L"text") {
        std::string unicode;
        if (!Get(CF_UNICODETEXT, unicode))
            return Fail("no Unicode text");
        bytes = Narrow(std::wstring(reinterpret_cast<const wchar_t*>(unicode.data())));
    } else if (kind == L"html") {
        std::string html, why;
        if (!Get(RegisterClipboardFormatW(L"HTML Format"), html))
            return Fail("no HTML Format");
        if (!HtmlFragment(html, bytes, why)) {
            std::fprintf(stderr, "clipboard: HTML Format with %s: %s\n", why.c_str(), html.c_str());
            return 1;
        }
    } else {
        return Fail("no such kind");
    }
    return Write(out, bytes) ? 0 : Fail("cannot write the file");
}

int PutText(const wchar_t* in)
{
    std::ifstream file(in, std::ios::binary);
    std::wstring text = Widen(std::string(std::istreambuf_iterator<char>(file), {}));
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (memory == nullptr)
        return Fail("no memory");
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    EmptyClipboard();
    return SetClipboardData(CF_UNICODETEXT, memory) != nullptr ? 0 : Fail("the clipboard took no text");
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::wstring command = argc > 1 ? argv[1] : L"";
    bool valid = (command == L"get" && argc == 4) || ((command == L"formats" || command == L"put-text") && argc == 3);
    if (!valid) {
        std::fprintf(stderr, "usage: clipboard get png|dib|dibv5|text|html OUT-FILE | formats OUT-FILE | "
                             "put-text IN-FILE\n");
        return 2;
    }
    // A window of its own to own what it puts there.
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    bool open = false;
    for (int attempt = 0; attempt < 40 && !open; ++attempt) {
        open = OpenClipboard(owner) != FALSE;
        if (!open)
            Sleep(25);
    }
    if (!open)
        return Fail("the clipboard stays open in another program");
    int code = 0;
    if (command == L"get") {
        code = GetKind(argv[2], argv[3]);
    } else if (command == L"put-text") {
        code = PutText(argv[2]);
    } else {
        std::string names;
        for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
            names.append(FormatName(format));
            names += '\n';
        }
        code = Write(argv[2], names) ? 0 : Fail("cannot write the file");
    }
    CloseClipboard();
    return code;
}
