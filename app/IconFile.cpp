/*
 * Encodes pictures as the bytes of icon and PNG files, held in strings. IcoBytes takes the images
 * in turn, encodes each as a palette bitmap or through IconPngBytes, and grows the directory and
 * the image data side by side, joining them at the end. An empty string from either encoder means
 * failure and makes the whole icon empty.
 */
#include "app/IconFile.h"

#include <algorithm>
#include <cstdint>

#include "platform/PngImage.h"

namespace {

constexpr int PngFrom = 256;  // the sizes Windows takes as PNG
constexpr int MaxSize = 256;  // the largest an icon directory can name
constexpr size_t DirectoryBytes = 6;
constexpr size_t EntryBytes = 16;

// Lowest byte first: 40 in 4 bytes gives 40, 0, 0, 0. bytes must not exceed 4, as v has only 32
// bits to shift.
void PutLittleEndian(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(v >> (8 * i)));
}

// Bitmap rows are padded to whole 32-bit words.
size_t RowBytes(int width, int bitsPerPixel) { return (size_t(width) * size_t(bitsPerPixel) + 31) / 32 * 4; }

// One 16-colour image: a palette of the picture's own colours, 4 bits a
// pixel bottom row first, and an all-opaque mask.
std::string BitmapBytes(const TIcon& icon)
{
    std::vector<TColor> palette;
    std::vector<uint8_t> index;
    for (TColor c : icon.Pixels) {
        // For a new colour find returns the end, so i is already the index that push_back gives
        // it.
        size_t i = size_t(std::find(palette.begin(), palette.end(), c) - palette.begin());
        if (i == palette.size())
            palette.push_back(c);
        // This wraps beyond 256 colours, harmlessly: such a picture is rejected before any index
        // is used.
        index.push_back(uint8_t(i));
    }
    if (palette.size() > 16)
        return {};
    // The header leaves its colour count 0, which at 4 bits means a full table of 16, so a shorter
    // palette is padded.
    palette.resize(16, clBlack);

    // At width 24 a colour row takes 12 bytes and a mask row 4.
    size_t colourRow = RowBytes(icon.Width, 4);
    size_t maskRow = RowBytes(icon.Width, 1);
    std::string image;
    PutLittleEndian(image, 40, 4);  // BITMAPINFOHEADER
    PutLittleEndian(image, uint32_t(icon.Width), 4);
    PutLittleEndian(image, uint32_t(icon.Height) * 2, 4);  // colours, then mask
    PutLittleEndian(image, 1, 2);
    PutLittleEndian(image, 4, 2);
    PutLittleEndian(image, 0, 4);  // BI_RGB
    PutLittleEndian(image, uint32_t((colourRow + maskRow) * size_t(icon.Height)), 4);
    image.append(16, '\0');
    for (TColor c : palette)
        image.append({char(BlueOf(c)), char(GreenOf(c)), char(RedOf(c)), '\0'});
    for (int y = icon.Height - 1; y >= 0; --y) {
        std::string row(colourRow, '\0');
        // The left pixel of each pair takes the high half of the byte: x = 4 and x = 5 share byte
        // 2.
        for (int x = 0; x < icon.Width; ++x)
            row[size_t(x) / 2] |= char(index[size_t(y) * size_t(icon.Width) + size_t(x)] << (x % 2 ? 0 : 4));
        image += row;
    }
    image.append(maskRow * size_t(icon.Height), '\0');
    return image;
}

}  // namespace

std::string IconPngBytes(const TIcon& icon)
{
    std::vector<TPixel> pixels(icon.Pixels.size());
    std::transform(icon.Pixels.begin(), icon.Pixels.end(), pixels.begin(), PixelOf);
    return PngBytes(icon.Width, icon.Height, icon.Width, pixels.data());
}

std::string IcoBytes(const std::vector<TIcon>& images)
{
    std::string directory;
    PutLittleEndian(directory, 0, 2);  // ICONDIR: an icon file
    PutLittleEndian(directory, 1, 2);
    PutLittleEndian(directory, uint32_t(images.size()), 2);
    std::string data;
    for (const TIcon& icon : images) {
        if (icon.Width <= 0 || icon.Height <= 0 || icon.Width > MaxSize || icon.Height > MaxSize)
            return {};
        bool png = icon.Width >= PngFrom;
        std::string image = png ? IconPngBytes(icon) : BitmapBytes(icon);
        if (image.empty())
            return {};
        directory.push_back(char(icon.Width % MaxSize));  // ICONDIRENTRY: 0 is 256
        directory.push_back(char(icon.Height % MaxSize));
        directory.push_back(png ? 0 : 16);
        directory.push_back(0);
        PutLittleEndian(directory, 1, 2);
        PutLittleEndian(directory, png ? 24 : 4, 2);
        PutLittleEndian(directory, uint32_t(image.size()), 4);
        // The offset counts from the start of the file, so data must not yet hold this image: with
        // two images the first starts at 6 + 2 * 16 = 38.
        PutLittleEndian(directory, uint32_t(DirectoryBytes + EntryBytes * images.size() + data.size()), 4);
        data += image;
    }
    return directory + data;
}
