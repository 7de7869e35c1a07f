// write-icon FILE.ico|FILE.png: writes MAINICON, the program's one picture
// of itself, as a Windows icon resource file or as a PNG. Run at build time.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/MainIcon.h"
#include "platform/PngImage.h"

namespace {

void PutLittleEndian(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(v >> (8 * i)));
}

// One 16-colour image: a palette of the picture's own colours, 4 bits a
// pixel bottom row first, and an all-opaque mask.
std::string IcoBytes(const TIcon& icon)
{
    std::vector<TColor> palette;
    std::vector<uint8_t> index;
    for (TColor c : icon.Pixels) {
        size_t i = 0;
        while (i < palette.size() && palette[i] != c)
            ++i;
        if (i == palette.size())
            palette.push_back(c);
        index.push_back(uint8_t(i));
    }
    if (palette.size() > 16 || icon.Width % 32 != 0)
        return {};
    palette.resize(16, clBlack);

    size_t colourBytes = size_t(icon.Width) / 2 * size_t(icon.Height);
    size_t maskBytes = size_t(icon.Width) / 8 * size_t(icon.Height);
    std::string image;
    PutLittleEndian(image, 40, 4);                    // BITMAPINFOHEADER
    PutLittleEndian(image, uint32_t(icon.Width), 4);
    PutLittleEndian(image, uint32_t(icon.Height) * 2, 4);  // colours, then mask
    PutLittleEndian(image, 1, 2);
    PutLittleEndian(image, 4, 2);
    PutLittleEndian(image, 0, 4);  // BI_RGB
    PutLittleEndian(image, uint32_t(colourBytes + maskBytes), 4);
    image.append(16, '\0');
    for (TColor c : palette)
        image.append({char(BlueOf(c)), char(GreenOf(c)), char(RedOf(c)), '\0'});
    for (int y = icon.Height - 1; y >= 0; --y)
        for (int x = 0; x < icon.Width; x += 2) {
            size_t at = size_t(y) * size_t(icon.Width) + size_t(x);
            image.push_back(char(index[at] << 4 | index[at + 1]));
        }
    image.append(maskBytes, '\0');

    std::string file;
    PutLittleEndian(file, 0, 2);  // ICONDIR: an icon file with one image
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 1, 2);
    file.push_back(char(icon.Width));  // ICONDIRENTRY
    file.push_back(char(icon.Height));
    file.push_back(16);
    file.push_back(0);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 4, 2);
    PutLittleEndian(file, uint32_t(image.size()), 4);
    PutLittleEndian(file, uint32_t(file.size() + 4), 4);
    return file + image;
}

std::vector<TPixel> BitmapPixels(const TIcon& icon)
{
    std::vector<TPixel> pixels(icon.Pixels.size());
    std::transform(icon.Pixels.begin(), icon.Pixels.end(), pixels.begin(), PixelOf);
    return pixels;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string path = argc == 2 ? argv[1] : "";
    TIcon icon = MainIcon();
    std::string bytes;
    if (EndsWith(path, ".ico"))
        bytes = IcoBytes(icon);
    else if (EndsWith(path, ".png"))
        bytes = PngBytes(icon.Width, icon.Height, icon.Width, BitmapPixels(icon).data());
    else {
        std::cerr << "usage: write-icon FILE.ico|FILE.png\n";
        return 2;
    }
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    if (bytes.empty() || !file) {
        std::cerr << "write-icon: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
