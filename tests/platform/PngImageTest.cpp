// The PNG writer: the bytes of its rows, which come from pixels stored in
// the display's order and must leave as red, green, blue.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/PngImage.h"

namespace {

TEST(PngImageTest, RowsLeaveAsRedGreenBlueCutToTheWidth)
{
    TBitmap bitmap;
    bitmap.SetSize(5, 2);
    bitmap.SetSize(2, 2);  // rows stay 5 pixels apart
    bitmap.ScanLine(0)[0] = PixelOf(RGBColor(1, 2, 3));
    bitmap.ScanLine(0)[1] = PixelOf(RGBColor(4, 5, 6));
    bitmap.ScanLine(1)[0] = PixelOf(RGBColor(7, 8, 9));
    bitmap.ScanLine(1)[1] = PixelOf(RGBColor(10, 11, 12));

    std::string png = PngBytes(2, 2, bitmap.Pitch(), bitmap.ScanLine(0));

    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 12), std::string("IHDR\0\0\0\2\0\0\0\2", 12));
    // Stored without compression: each row its filter byte, then the pixels.
    const std::string rows("\0\1\2\3\4\5\6\0\7\x08\x09\x0A\x0B\x0C", 14);
    EXPECT_NE(png.find(rows), std::string::npos);
}

TEST(PngImageTest, NoPixelNoFile)
{
    EXPECT_EQ(PngBytes(0, 3, 0, nullptr), "");
    EXPECT_EQ(PackedPngBytes(0, 3, 0, nullptr), "");
}

// Bits of a deflate stream, each byte's lowest first.
class TBitReader {
public:
    explicit TBitReader(const std::string& bytes, size_t at) : bytes_(bytes), at_(at * 8) {}
    uint32_t Get(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++at_)
            value |= uint32_t(uint8_t(bytes_.at(at_ / 8)) >> (at_ % 8) & 1u) << i;
        return value;
    }
    uint32_t GetCode(int count)  // highest bit first
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 1 | Get(1);
        return value;
    }

private:
    const std::string& bytes_;
    size_t at_;
};

// The fixed-code symbol next in the stream.
int FixedSymbol(TBitReader& bits)
{
    uint32_t code = bits.GetCode(7);
    if (code <= 0x17)
        return int(256 + code);
    code = code << 1 | bits.Get(1);
    if (code >= 0x30 && code <= 0xBF)
        return int(code - 0x30);
    if (code >= 0xC0 && code <= 0xC7)
        return int(280 + code - 0xC0);
    code = code << 1 | bits.Get(1);
    return int(144 + code - 0x190);
}

// The bytes of the one IDAT of a PNG that PackedPngBytes wrote: a single
// deflate block of fixed codes, inflated as RFC 1951 has it.
std::string Inflate(const std::string& png)
{
    static const int lengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int lengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int distanceBase[] = {1,   2,   3,   4,   5,    7,    9,    13,   17,   25,   33,    49,    65,    97,    129,
                                       193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    std::string out;
    size_t at = png.find("IDAT");
    EXPECT_NE(at, std::string::npos);
    TBitReader bits(png, at + 4 + 2);  // past the zlib header
    EXPECT_EQ(bits.Get(1), 1u);        // the last block
    EXPECT_EQ(bits.Get(2), 1u);        // of fixed codes
    for (int symbol = FixedSymbol(bits); symbol != 256; symbol = FixedSymbol(bits)) {
        if (symbol < 256) {
            out.push_back(char(symbol));
            continue;
        }
        int length = lengthBase[symbol - 257] + int(bits.Get(lengthExtra[symbol - 257]));
        int code = int(bits.GetCode(5));
        int distance = distanceBase[code] + int(bits.Get(code < 4 ? 0 : code / 2 - 1));
        for (int i = 0; i < length; ++i)
            out.push_back(out.at(out.size() - size_t(distance)));
    }
    return out;
}

// What the stored file holds between its zlib header and checksum: the
// rows, in blocks of up to 65535 bytes each behind a 5-byte header.
std::string StoredRows(const std::string& png)
{
    std::string raw;
    size_t at = png.find("IDAT") + 4 + 2;
    for (bool last = false; !last; ) {
        last = png.at(at) & 1;
        size_t length = uint8_t(png.at(at + 1)) | size_t(uint8_t(png.at(at + 2))) << 8;
        raw += png.substr(at + 5, length);
        at += 5 + length;
    }
    return raw;
}

// A picture as one enlarged many times looks: squares of a few colours.
TEST(PngImageTest, PackedHoldsTheStoredRowsInAFractionOfTheBytes)
{
    constexpr int Width = 160, Height = 96, Square = 16;
    const TColor colors[] = {RGBColor(0, 0, 0), RGBColor(255, 255, 0), RGBColor(0, 128, 128), RGBColor(1, 2, 3)};
    std::vector<TPixel> pixels;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            pixels.push_back(PixelOf(colors[(x / Square * 3 + y / Square) % 4]));
    pixels[5] = PixelOf(RGBColor(9, 9, 9));  // a pixel of its own on the first row

    std::string stored = PngBytes(Width, Height, Width, pixels.data());
    std::string packed = PackedPngBytes(Width, Height, Width, pixels.data());

    EXPECT_EQ(packed.substr(0, 33), stored.substr(0, 33));  // signature and header
    EXPECT_EQ(Inflate(packed), StoredRows(stored));
    EXPECT_LT(packed.size() * 20, stored.size());
}

}  // namespace
