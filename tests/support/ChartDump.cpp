// chartdump WIDTH HEIGHT OUT.ppm: reads a data file from standard input and
// schedules it by the program's own path from data to schedule, paints the
// chart on an image of that size and writes it as a binary PPM.
// chartdump --scale DPI: prints the k the program takes for a screen of DPI
// pixels per inch, for the tests that must know it.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/SourceSchedule.h"
#include "chart/GanttChart.h"
#include "platform/Scaling.h"
#include "shop/Shop.h"

namespace {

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
    if (argc == 3 && std::string(argv[1]) == "--scale") {
        char* end = nullptr;
        double dpi = std::strtod(argv[2], &end);
        if (end == argv[2] || *end != '\0') {
            std::cerr << "chartdump: " << argv[2] << " is not a number of pixels per inch\n";
            return 2;
        }
        std::cout << ScaleForDpi(dpi) << "\n";
        return 0;
    }
    if (argc != 4) {
        std::cerr << "usage: chartdump WIDTH HEIGHT OUT.ppm < data-file\n"
                     "       chartdump --scale DPI\n";
        return 2;
    }
    std::string bytes(std::istreambuf_iterator<char>(std::cin), {});
    if (!ScheduleSourceBytes(bytes)) {
        std::cerr << "chartdump: the program would refuse this data\n";
        return 2;
    }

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
