// write-icon FILE.ico|FILE.png [SIZE]: writes MAINICON, the program's one
// picture of itself, as a Windows icon resource file or as a PNG, the PNG
// at SIZE pixels: a whole multiple of its own, or a size of the icon file.
// Run at build time.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/IconFile.h"
#include "app/MainIcon.h"

namespace {

// Every size Windows picks from 100 % to 400 %, for small and large icons.
constexpr int IcoSizes[] = {16, 24, 32, 48, 64, 96, 128, 256};

std::string IcoFile()
{
    std::vector<TIcon> images;
    for (int size : IcoSizes)
        images.push_back(MainIcon(size));
    return IcoBytes(images);
}

// The PNG's size: the picture's own, a whole multiple of it that each
// design pixel fills as a square, or one of the icon file's, drawn by its
// rules for them (a desktop's menu icons are such sizes); 0 for anything else.
int PngSize(int argc, char** argv)
{
    if (argc == 2)
        return MainIconSize;
    int size = std::atoi(argv[2]);
    bool icoSize = std::find(std::begin(IcoSizes), std::end(IcoSizes), size) != std::end(IcoSizes);
    return size > 0 && (size % MainIconSize == 0 || icoSize) ? size : 0;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string path = argc == 2 || argc == 3 ? argv[1] : "";
    std::string bytes;
    if (EndsWith(path, ".ico") && argc == 2)
        bytes = IcoFile();
    else if (EndsWith(path, ".png") && PngSize(argc, argv) > 0)
        bytes = IconPngBytes(MainIcon(PngSize(argc, argv)));
    else {
        std::cerr << "usage: write-icon FILE.ico|FILE.png [SIZE]\n";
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
