#include "platform/win32/ClipboardFormats.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/PngImage.h"
#include "platform/win32/WinApi.h"

namespace {

// LCS_sRGB, which windows.h writes as the characters 'sRGB'.
constexpr DWORD SrgbColourSpace = 0x73524742;

// A BITMAPV5HEADER begins with the fields of a BITMAPINFOHEADER: the one
// header, cut at its size, is either.
static_assert(offsetof(BITMAPV5HEADER, bV5RedMask) == sizeof(BITMAPINFOHEADER));

}  // namespace

std::string DibBytes(const TClipboardPicture& picture, bool v5Header)
{
    const int rowBytes = (3 * picture.Width + 3) / 4 * 4;
    const int perMetre = PixelsPerMetre(picture.DotsPerInch);
    BITMAPV5HEADER header{};
    header.bV5Size = v5Header ? sizeof(BITMAPV5HEADER) : sizeof(BITMAPINFOHEADER);
    header.bV5Width = picture.Width;
    header.bV5Height = picture.Height;  // bottom-up
    header.bV5Planes = 1;
    header.bV5BitCount = 24;
    header.bV5Compression = BI_RGB;
    header.bV5SizeImage = DWORD(rowBytes) * DWORD(picture.Height);
    header.bV5XPelsPerMeter = perMetre;
    header.bV5YPelsPerMeter = perMetre;
    if (v5Header) {
        header.bV5CSType = SrgbColourSpace;
        header.bV5Intent = LCS_GM_IMAGES;
    }
    std::string bytes(reinterpret_cast<const char*>(&header), header.bV5Size);
    size_t start = bytes.size();
    bytes.resize(start + size_t(rowBytes) * size_t(picture.Height), '\0');
    for (int y = 0; y < picture.Height; ++y) {
        char* row = bytes.data() + start + size_t(picture.Height - 1 - y) * size_t(rowBytes);
        const TPixel* pixels = picture.Pixels.data() + size_t(y) * size_t(picture.Width);
        for (int x = 0; x < picture.Width; ++x) {
            TColor c = ColorOf(pixels[x]);
            row[3 * x] = char(BlueOf(c));
            row[3 * x + 1] = char(GreenOf(c));
            row[3 * x + 2] = char(RedOf(c));
        }
    }
    return bytes;
}

std::string HtmlClipboardFormat(const std::string& fragment)
{
    const std::string before = "<html><head><meta charset=\"utf-8\"></head><body>\r\n<!--StartFragment-->";
    const std::string after = "<!--EndFragment-->\r\n</body></html>\r\n";
    // Offsets of ten digits each: the header's length does not depend on them.
    const char* const headerFormat =
        "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\nEndFragment:%010zu\r\n";
    const size_t headerSize = std::snprintf(nullptr, 0, headerFormat, size_t(0), size_t(0), size_t(0), size_t(0));
    size_t startHtml = headerSize;
    size_t startFragment = startHtml + before.size();
    size_t endFragment = startFragment + fragment.size();
    size_t endHtml = endFragment + after.size();
    std::string header(headerSize + 1, '\0');
    std::snprintf(header.data(), header.size(), headerFormat, startHtml, endHtml, startFragment, endFragment);
    header.resize(headerSize);
    return header + before + fragment + after;
}

std::wstring WithWindowsLineEnds(const std::wstring& text)
{
    std::wstring windows;
    for (wchar_t c : text) {
        if (c == L'\n' && (windows.empty() || windows.back() != L'\r'))
            windows += L'\r';
        windows += c;
    }
    return windows;
}
