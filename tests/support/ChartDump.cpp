// chartdump WIDTH HEIGHT OUT.ppm: schedules the machine lines read from
// standard input, paints the chart on an image of that size and writes it as
// a binary PPM. Input as a plain data file: whitespace-separated times, ";"
// starts a comment, lines without a number are no machine. The reader's finer
// rules (words, long lines, carriage returns inside a line) are not followed;
// a word is refused.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "chart/GanttChart.h"
#include "shop/Scheduler.h"
#include "shop/Shop.h"
#include "tests/support/ShopTable.h"

namespace {

bool ReadLines(std::istream& in, MachineLines& lines)
{
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream numbers(text.substr(0, text.find(';')));
        std::vector<int32_t> line;
        int32_t time;
        while (numbers >> time)
            line.push_back(time);
        if (!numbers.eof() || line.size() > size_t(MaxParts))
            return false;
        if (!line.empty())
            lines.push_back(line);
    }
    return lines.size() <= size_t(MaxMachines);
}

bool WritePpm(const TBitmap& bitmap, const char* path)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << bitmap.Width() << " " << bitmap.Height() << "\n255\n";
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            TColor c = bitmap.Pixel(x, y);
            char rgb[3] = {char(RedOf(c)), char(GreenOf(c)), char(BlueOf(c))};
            file.write(rgb, 3);
        }
    return bool(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: chartdump WIDTH HEIGHT OUT.ppm < machine-lines\n";
        return 2;
    }
    MachineLines lines;
    if (!ReadLines(std::cin, lines)) {
        std::cerr << "chartdump: expected at most 10 lines of at most 10 integers each\n";
        return 2;
    }
    LoadTable(lines);
    BuildSchedule();

    TImage image;
    image.SetBounds(0, 0, std::atoi(argv[1]), std::atoi(argv[2]));
    PaintChart(image);
    bool written = WritePpm(*image.Picture()->Bitmap(), argv[3]);
    ReleaseSchedule();
    if (!written) {
        std::cerr << "chartdump: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
