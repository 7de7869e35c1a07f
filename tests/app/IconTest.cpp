// The program's icon at every size of its Windows icon file, and that file's
// bytes as Windows reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/IconFile.h"
#include "app/MainIcon.h"
#include "tests/support/PngReader.h"

namespace {

constexpr TColor Outline = RGBColor(0, 0, 0);
constexpr TColor Axis = RGBColor(128, 0, 0);

// Pixels are stored row by row from the top, so (x, y) is at y * Width + x.
TColor At(const TIcon& icon, int x, int y) { return icon.Pixels[size_t(y) * size_t(icon.Width) + size_t(x)]; }

TEST(IconTest, MultiplesOf32AreWholeBlocksOfTheDesign)
{
    TIcon design = MainIcon();
    ASSERT_EQ(design.Width, 32);
    for (int size : {64, 96, 128, 256}) {
        TIcon icon = MainIcon(size);
        ASSERT_EQ(icon.Width, size);
        ASSERT_EQ(icon.Height, size);
        int k = size / 32;
        // At size 96 k is 3, so columns 3 to 5 must all equal design column 1.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(At(icon, x, y), At(design, x / k, y / k)) << size << ": " << x << ", " << y;
    }
}

// Runs of at least two pixels of the colour, along rows and along columns.
std::pair<int, int> Lines(const TIcon& icon, TColor colour)
{
    // Rows and columns share one loop by swapping the coordinates. Both bounds are Width, so the
    // icon must be square. A vertical line one pixel wide is a run of 1 in each row it crosses and
    // counts only along its column.
    auto count = [&](bool rows) {
        int lines = 0;
        for (int i = 0; i < icon.Width; ++i) {
            int run = 0;
            // One step past the edge counts as off, which closes a run that touches the border;
            // the bound is tested before At, so nothing is read there.
            for (int j = 0; j <= icon.Width; ++j) {
                bool on = j < icon.Width && At(icon, rows ? j : i, rows ? i : j) == colour;
                if (!on && run >= 2)
                    ++lines;
                run = on ? run + 1 : 0;
            }
        }
        return lines;
    };
    return {count(true), count(false)};
}

std::set<TColor> Colours(const TIcon& icon) { return {icon.Pixels.begin(), icon.Pixels.end()}; }

// At 48 each design pixel is one or two pixels wide: every third row and
// column repeats the one before it, and without them the design remains.
TEST(IconTest, At48EveryOtherDesignPixelIsDoubled)
{
    TIcon design = MainIcon();
    TIcon icon = MainIcon(48);
    ASSERT_EQ(icon.Width, 48);
    ASSERT_EQ(icon.Pixels.size(), size_t(48 * 48));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // Columns 0 and 1 of each group of three show one design pixel and column 2 the next.
            // So x 3 and 4 both give dx 3 and design column 3 - 4 / 3 = 2, x 5 gives 5 - 6 / 3 =
            // 3, and the last, 47, gives 31.
            int dx = x % 3 == 1 ? x - 1 : x;
            int dy = y % 3 == 1 ? y - 1 : y;
            ASSERT_EQ(At(icon, x, y), At(icon, dx, dy)) << x << ", " << y;
            ASSERT_EQ(At(icon, dx, dy), At(design, dx - (dx + 1) / 3, dy - (dy + 1) / 3)) << x << ", " << y;
        }
}

// Sampling every other pixel would drop half the chart's 1-pixel lines.
TEST(IconTest, SmallerSizesKeepEveryLineAndColour)
{
    TIcon design = MainIcon();
    for (int size : {16, 24}) {
        TIcon icon = MainIcon(size);
        ASSERT_EQ(icon.Width, size);
        ASSERT_EQ(icon.Pixels.size(), size_t(size) * size_t(size));
        // A dropped line lowers a count and two lines merged into one do too, so equal counts in
        // both directions mean that none was lost.
        EXPECT_EQ(Lines(icon, Outline), Lines(design, Outline)) << size;
        EXPECT_EQ(Lines(icon, Axis), Lines(design, Axis)) << size;
        EXPECT_EQ(Colours(icon), Colours(design)) << size;
    }
}

uint32_t LittleEndian(const std::string& bytes, size_t at, int count)
{
    uint32_t v = 0;
    // Goes from the last byte to the first, since the last is the most significant: 28 00 00 00 in
    // hex gives 40. At most 4 bytes fit the result, and at() throws past the end instead of
    // reading there.
    for (int i = count - 1; i >= 0; --i)
        v = v << 8 | uint8_t(bytes.at(at + size_t(i)));
    return v;
}

// A 4-bit bitmap with its mask, as an icon resource holds it.
TIcon ReadBitmap(const std::string& image)
{
    EXPECT_EQ(LittleEndian(image, 0, 4), 40u);
    EXPECT_EQ(LittleEndian(image, 12, 2), 1u);  // planes
    EXPECT_EQ(LittleEndian(image, 14, 2), 4u);  // bits a pixel
    TIcon icon;
    icon.Width = int(LittleEndian(image, 4, 4));
    // The stored height covers the colour rows and the mask rows together, so a 48-pixel icon
    // holds 96 here.
    icon.Height = int(LittleEndian(image, 8, 4)) / 2;
    // Rows are padded to whole 4-byte units: at width 24 the colours take 96 bits or 12 bytes, and
    // the mask's 24 bits still take 4 bytes.
    size_t colourRow = (size_t(icon.Width) * 4 + 31) / 32 * 4;
    size_t maskRow = (size_t(icon.Width) + 31) / 32 * 4;
    // The pixels follow the 40-byte header and a palette of 16 entries of 4 bytes, so they start
    // at 104.
    size_t pixels = 40 + 16 * 4;
    size_t mask = pixels + colourRow * size_t(icon.Height);
    EXPECT_EQ(image.size(), mask + maskRow * size_t(icon.Height));
    // A set mask bit lets the background through, so the whole mask must be zero for an opaque
    // icon.
    EXPECT_EQ(image.find_first_not_of('\0', mask), std::string::npos) << "a transparent pixel";
    icon.Pixels.resize(size_t(icon.Width) * size_t(icon.Height));
    for (int y = 0; y < icon.Height; ++y)
        for (int x = 0; x < icon.Width; ++x) {
            // Rows are stored bottom up, so the top row, y 0, is the last one before the mask.
            size_t row = pixels + size_t(icon.Height - 1 - y) * colourRow;
            // Two pixels share a byte, the left one in the high half: x 5 is the low half of byte
            // 2.
            int index = uint8_t(image.at(row + size_t(x) / 2)) >> (x % 2 ? 0 : 4) & 15;
            size_t entry = 40 + size_t(index) * 4;
            icon.Pixels[size_t(y) * size_t(icon.Width) + size_t(x)] =
                RGBColor(uint8_t(image[entry + 2]), uint8_t(image[entry + 1]), uint8_t(image[entry]));
        }
    return icon;
}

// An 8-bit RGB PNG, deflated, each row unfiltered.
TIcon ReadPng(const std::string& png)
{
    TPngRows rows = ReadPngRows(png);
    TIcon icon;
    icon.Width = rows.Width;
    icon.Height = rows.Height;
    const std::string& raw = rows.Rows;
    // Each row opens with its filter byte, then 3 bytes a pixel: 769 bytes at width 256.
    size_t rowBytes = 1 + 3 * size_t(icon.Width);
    // Returned without pixels, so the caller's comparison fails instead of at() throwing below.
    if (raw.size() != rowBytes * size_t(icon.Height))
        return icon;
    for (int y = 0; y < icon.Height; ++y)
        for (int x = 0; x < icon.Width; ++x) {
            size_t p = size_t(y) * rowBytes + 1 + 3 * size_t(x);
            icon.Pixels.push_back(RGBColor(uint8_t(raw.at(p)), uint8_t(raw.at(p + 1)), uint8_t(raw.at(p + 2))));
        }
    return icon;
}

TEST(IconTest, IcoFileHoldsEverySizeWithItsPixels)
{
    const std::vector<int> sizes = {16, 24, 32, 48, 64, 96, 128, 256};
    std::vector<TIcon> icons;
    for (int size : sizes)
        icons.push_back(MainIcon(size));

    std::string ico = IcoBytes(icons);

    ASSERT_GE(ico.size(), 6 + 16 * sizes.size());
    EXPECT_EQ(LittleEndian(ico, 0, 2), 0u);
    EXPECT_EQ(LittleEndian(ico, 2, 2), 1u);  // an icon, not a cursor
    ASSERT_EQ(LittleEndian(ico, 4, 2), sizes.size());
    // The images start right after the 6-byte header and the 16-byte entries, at 134 for eight
    // sizes. Each must begin where the one before it ends, which leaves no gap or overlap.
    size_t next = 6 + 16 * sizes.size();
    for (size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        size_t entry = 6 + 16 * i;
        bool png = sizes[i] == 256;
        EXPECT_EQ(uint8_t(ico[entry]), sizes[i] % 256);  // 0 is 256
        EXPECT_EQ(uint8_t(ico[entry + 1]), sizes[i] % 256);
        // The palette's colour count, 0 for the PNG, which has no palette.
        EXPECT_EQ(uint8_t(ico[entry + 2]), png ? 0 : 16);
        EXPECT_EQ(LittleEndian(ico, entry + 4, 2), 1u);
        EXPECT_EQ(LittleEndian(ico, entry + 6, 2), png ? 24u : 4u);
        size_t bytes = LittleEndian(ico, entry + 8, 4);
        ASSERT_EQ(LittleEndian(ico, entry + 12, 4), next);
        ASSERT_LE(next + bytes, ico.size());
        std::string image = ico.substr(next, bytes);
        TIcon read = png ? ReadPng(image) : ReadBitmap(image);
        if (png) {  // the design's blocks deflate to a small part of their 197 KB
            EXPECT_LT(bytes, 20000u);
        }
        EXPECT_EQ(read.Width, sizes[i]);
        EXPECT_EQ(read.Height, sizes[i]);
        EXPECT_TRUE(read.Pixels == icons[i].Pixels);
        next += bytes;
    }
    // No bytes may follow the last image.
    EXPECT_EQ(next, ico.size());
}

TEST(IconTest, NoFileForAnImageWindowsCannotHold)
{
    TIcon many;  // 17 colours
    many.Width = 17;
    many.Height = 1;
    // One colour more than a 4-bit palette can hold.
    for (int i = 0; i < 17; ++i)
        many.Pixels.push_back(RGBColor(uint8_t(i), 0, 0));
    // The directory's size byte reaches 256 at most, written as 0.
    TIcon tooLarge = MainIcon(512);
    for (const TIcon& icon : {TIcon(), many, tooLarge})
        EXPECT_EQ(IcoBytes({MainIcon(), icon}), "") << icon.Width;
}

}  // namespace
