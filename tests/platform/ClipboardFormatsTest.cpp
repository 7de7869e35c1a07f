// The bytes of Windows' clipboard formats: a bitmap that Windows' programs
// read bottom-up in blue, green, red with its density, and an "HTML
// Format" whose header points at its document and fragment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/ClipboardFormats.h"
#include "platform/win32/WinApi.h"

namespace {

// Three by two, each pixel a colour of its own.
TClipboardPicture SmallPicture(int dotsPerInch)
{
    TClipboardPicture picture;
    picture.Width = 3;
    picture.Height = 2;
    picture.DotsPerInch = dotsPerInch;
    // Pixel i is red 10i+1, green 10i+2, blue 10i+3, so a swapped channel, pixel or row changes
    // the bytes: pixel 3 is 31, 32, 33, stored blue first as 21 20 1f in hex.
    for (int i = 0; i < 6; ++i)
        picture.Pixels.push_back(PixelOf(RGBColor(uint8_t(10 * i + 1), uint8_t(10 * i + 2), uint8_t(10 * i + 3))));
    return picture;
}

TEST(DibBytesTest, RowsBottomUpInBlueGreenRedPaddedToFourBytes)
{
    for (bool v5 : {false, true}) {
        SCOPED_TRACE(v5 ? "BITMAPV5HEADER" : "BITMAPINFOHEADER");
        std::string dib = DibBytes(SmallPicture(192), v5);

        BITMAPINFOHEADER info;
        // BITMAPV5HEADER begins with the same fields as BITMAPINFOHEADER, so this one read serves
        // both runs. Copying avoids relying on the string's alignment.
        std::memcpy(&info, dib.data(), sizeof info);
        size_t headerSize = v5 ? sizeof(BITMAPV5HEADER) : sizeof(BITMAPINFOHEADER);
        EXPECT_EQ(info.biSize, headerSize);
        EXPECT_EQ(info.biWidth, 3);
        EXPECT_EQ(info.biHeight, 2) << "positive: the last row first";
        EXPECT_EQ(info.biPlanes, 1);
        EXPECT_EQ(info.biBitCount, 24);
        EXPECT_EQ(info.biCompression, DWORD(BI_RGB));
        EXPECT_EQ(info.biSizeImage, 24u);
        // Dots per metre from dots per inch: 192 / 0.0254 = 7559.06, kept as 7559.
        EXPECT_EQ(info.biXPelsPerMeter, 7559);
        EXPECT_EQ(info.biYPelsPerMeter, 7559);
        // The exact size shows that nothing lies between header and rows, and must hold before the
        // substr below cuts there.
        ASSERT_EQ(dib.size(), headerSize + 24);
        // The bottom row (pixels 3, 4, 5), then the top one; 9 bytes and 3
        // of padding each.
        const std::string rows("\x21\x20\x1f\x2b\x2a\x29\x35\x34\x33\0\0\0"
                               "\x03\x02\x01\x0d\x0c\x0b\x17\x16\x15\0\0\0",
                               24);
        EXPECT_EQ(dib.substr(headerSize), rows);
        if (v5) {
            BITMAPV5HEADER header;
            // Only the longer header may be read whole: with the short one the data ends before
            // sizeof header bytes.
            std::memcpy(&header, dib.data(), sizeof header);
            EXPECT_EQ(header.bV5CSType, 0x73524742u) << "sRGB";
        }
    }
}

// Reads the number after "name:" as a byte offset into html. It must fill ten digits: a shorter
// one would take in the line end and fail the digit check. Leading zeros are harmless, as strtoul
// is told base 10.
size_t OffsetOf(const std::string& html, const std::string& name)
{
    size_t at = html.find(name + ":");
    EXPECT_NE(at, std::string::npos) << name;
    std::string digits = html.substr(at + name.size() + 1, 10);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << name << ": " << digits;
    return std::strtoul(digits.c_str(), nullptr, 10);
}

TEST(HtmlClipboardFormatTest, TheHeaderPointsAtTheDocumentAndTheFragment)
{
    // The Cyrillic letters take two bytes each in UTF-8, so offsets counted in characters would
    // miss the fragment's end.
    const std::string fragment = "<table><tr><td>Станок</td></tr></table>\n";
    std::string html = HtmlClipboardFormat(fragment);

    // Searching backwards from position 0 can match only at the very start.
    EXPECT_EQ(html.rfind("Version:0.9\r\n", 0), 0u);
    size_t startHtml = OffsetOf(html, "StartHTML"), endHtml = OffsetOf(html, "EndHTML");
    size_t startFragment = OffsetOf(html, "StartFragment"), endFragment = OffsetOf(html, "EndFragment");
    EXPECT_EQ(html.compare(startHtml, 6, "<html>"), 0) << html;
    EXPECT_EQ(endHtml, html.size());
    EXPECT_EQ(html.substr(startFragment, endFragment - startFragment), fragment);
    // The markers are 20 and 18 bytes long and lie just outside the fragment's offsets.
    EXPECT_EQ(html.substr(startFragment - 20, 20), "<!--StartFragment-->");
    EXPECT_EQ(html.substr(endFragment, 18), "<!--EndFragment-->");
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
}

TEST(WithWindowsLineEndsTest, PutsAReturnBeforeEachLineFeedThatLacksOne)
{
    // A line feed already after a return stays as it is, while each of two in a row gets its own.
    EXPECT_EQ(WithWindowsLineEnds(L"a\tb\nc\r\nd\n\n"), L"a\tb\r\nc\r\nd\r\n\r\n");
    EXPECT_EQ(WithWindowsLineEnds(L"\n"), L"\r\n");
    EXPECT_EQ(WithWindowsLineEnds(L""), L"");
}

}  // namespace
