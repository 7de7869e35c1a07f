/*
 * Converts text between UTF-8 and UTF-16 with two calls each way: the first, given no buffer,
 * returns the length, and the second fills a string of that size.
 */
#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"

std::wstring Widen(const std::string& text)
{
    // A length of 0 makes MultiByteToWideChar fail, so empty text returns early.
    if (text.empty())
        return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& text)
{
    if (text.empty())
        return {};
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                     nullptr, nullptr);
    std::string narrow(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}
