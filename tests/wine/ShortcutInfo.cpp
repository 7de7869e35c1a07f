// shortcut-info LINK OUT-FILE: writes what the shortcut LINK (.lnk) starts,
// as Windows' shell reads it, into OUT-FILE in UTF-8, one line each: the
// target, its arguments, the working folder, and the icon's file and index.
#include <cstdio>
#include <string>

#include <objbase.h>
#include <shlobj.h>

#include "platform/win32/WideText.h"

namespace {

constexpr int kTextSize = 32768;

std::string shortcutLines(const wchar_t* link)
{
    IShellLinkW* shortcut = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shortcut))))
        return {};
    std::string lines;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        std::wstring text(kTextSize, L'\0');
        int icon = 0;
        if (SUCCEEDED(file->Load(link, STGM_READ))
            && SUCCEEDED(shortcut->GetPath(text.data(), kTextSize, nullptr, 0))) {
            lines += Narrow(text.c_str()) + "\n";
            shortcut->GetArguments(text.data(), kTextSize);
            lines += Narrow(text.c_str()) + "\n";
            shortcut->GetWorkingDirectory(text.data(), kTextSize);
            lines += Narrow(text.c_str()) + "\n";
            shortcut->GetIconLocation(text.data(), kTextSize, &icon);
            lines += Narrow(text.c_str()) + "," + std::to_string(icon) + "\n";
        }
        file->Release();
    }
    shortcut->Release();
    return lines;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3 || FAILED(CoInitialize(nullptr)))
        return 2;
    const std::string lines = shortcutLines(argv[1]);
    CoUninitialize();
    if (lines.empty())
        return 1;
    FILE* out = _wfopen(argv[2], L"wb");
    if (out == nullptr)
        return 1;
    std::fputs(lines.c_str(), out);
    return std::fclose(out) == 0 ? 0 : 1;
}
