// xmatch WINDOW CHART.ppm WIDTH HEIGHT K FUZZ FOLDER: waits until the window
// shows the chart, each of its pixels a K x K square, cut to WIDTH x HEIGHT.
// A pixel matches where no channel differs by FUZZ percent of its range or
// more (FUZZ 0: where all are equal), as ImageMagick's compare -fuzz counts
// them. Gives up after a while: then says where the pictures differ and
// saves both in FOLDER, as expected.ppm and actual.ppm.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Long enough for a slow emulator's repaint after a resize.
constexpr auto Patience = std::chrono::seconds(60);
// Between two looks, at least this long, and as long as the last look took,
// so that the server spends most of its time drawing for the program.
constexpr auto Pause = std::chrono::milliseconds(20);
// Rows read at once: a picture still being drawn is told by its first rows
// that differ, without reading the rest.
constexpr int StripRows = 64;
// A server of this depth or less has few enough pixel values to ask it for
// the colour of each; deeper ones hold 8 bits a channel.
constexpr int LookedUpDepth = 16;
// ImageMagick's channels: 16 bits, an 8-bit one scaled by 257 (0xff to
// 0xffff); no difference under a square root of a half counts.
constexpr double SixteenBitRange = 65535;
constexpr int EightToSixteenBits = 257;
constexpr double LeastDifference = 0.7071067811865476;

struct TRgb {
    unsigned char Red, Green, Blue;
};

struct TPicture {
    int Width = 0, Height = 0;
    std::vector<TRgb> Pixels;
    const TRgb& At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

// A binary PPM of 8-bit channels, as chartdump writes it.
bool ReadPpm(const char* path, TPicture& picture)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    file >> magic >> picture.Width >> picture.Height >> maximum;
    file.get();
    if (!file || magic != "P6" || maximum != 255 || picture.Width <= 0 || picture.Height <= 0)
        return false;
    picture.Pixels.resize(size_t(picture.Width) * size_t(picture.Height));
    file.read(reinterpret_cast<char*>(picture.Pixels.data()),
              std::streamsize(picture.Pixels.size() * sizeof(TRgb)));
    return bool(file);
}

bool WritePpm(const TPicture& picture, const std::string& path)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << picture.Width << " " << picture.Height << "\n255\n";
    file.write(reinterpret_cast<const char*>(picture.Pixels.data()),
               std::streamsize(picture.Pixels.size() * sizeof(TRgb)));
    return bool(file);
}

// Each pixel of the chart a k x k square, cut to width x height.
TPicture Enlarged(const TPicture& chart, int k, int width, int height)
{
    TPicture picture{width, height, {}};
    picture.Pixels.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Pixels.push_back(chart.At(x / k, y / k));
    return picture;
}

// A 16-bit intensity as an 8-bit one, rounded as ImageMagick rounds it.
unsigned char EightBits(unsigned short value)
{
    unsigned long rounded = value + 128UL;
    return (unsigned char)((rounded - (rounded >> 8)) >> 8);
}

// One channel of a pixel of a direct visual, at 8 bits.
unsigned char Channel(unsigned long pixel, unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    unsigned long value = (pixel >> shift) & mask;
    return mask == 0 ? 0 : (unsigned char)((value * 255 + mask / 2) / mask);
}

// The colours the window's pixel values stand for. On shallow servers the
// server tells them (as xwd records them), by a table of every value.
struct TColours {
    Visual* Kind = nullptr;
    std::vector<TRgb> Table;

    TColours(Display* display, const XWindowAttributes& attributes) : Kind(attributes.visual)
    {
        if (attributes.depth > LookedUpDepth)
            return;
        std::vector<XColor> colours(size_t(1) << attributes.depth);
        for (size_t pixel = 0; pixel < colours.size(); ++pixel)
            colours[pixel].pixel = pixel;
        XQueryColors(display, attributes.colormap, colours.data(), int(colours.size()));
        for (const XColor& c : colours)
            Table.push_back({EightBits(c.red), EightBits(c.green), EightBits(c.blue)});
    }

    TRgb Of(unsigned long pixel) const
    {
        if (!Table.empty())
            return pixel < Table.size() ? Table[pixel] : TRgb{};
        return {Channel(pixel, Kind->red_mask), Channel(pixel, Kind->green_mask),
                Channel(pixel, Kind->blue_mask)};
    }
};

// What the window shows, or an empty picture with the reason why not.
TPicture Grab(Display* display, Window window, const TColours& colours, std::string& why)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        why = "the window is gone";
        return {};
    }
    if (attributes.map_state != IsViewable) {
        why = "the window is not shown";
        return {};
    }
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        why = "the window cannot be read (partly off the screen?)";
        return {};
    }
    TPicture picture{attributes.width, attributes.height, {}};
    picture.Pixels.reserve(size_t(picture.Width) * size_t(picture.Height));
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            picture.Pixels.push_back(colours.Of(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return picture;
}

int Distance(unsigned char a, unsigned char b)
{
    return std::abs(int(a) - int(b));
}

// As ImageMagick counts them: a pixel differs where a channel's difference
// reaches FUZZ percent of the channel's range.
double Limit(double fuzz)
{
    return std::max(fuzz / 100 * SixteenBitRange, LeastDifference);
}

bool Differs(const TRgb& e, const TRgb& a, double limit)
{
    int largest = std::max({Distance(e.Red, a.Red), Distance(e.Green, a.Green),
                            Distance(e.Blue, a.Blue)});
    return largest * EightToSixteenBits >= limit;
}

// Whether the window shows the expected picture now, read strip by strip.
bool Shows(Display* display, Window window, const TColours& colours, const TPicture& expected,
           double fuzz)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.width != expected.Width || attributes.height != expected.Height)
        return false;
    const double limit = Limit(fuzz);
    for (int top = 0; top < expected.Height; top += StripRows) {
        int rows = std::min(StripRows, expected.Height - top);
        XImage* strip = XGetImage(display, window, 0, top, unsigned(expected.Width), unsigned(rows),
                                  AllPlanes, ZPixmap);
        if (strip == nullptr)
            return false;
        bool same = true;
        for (int y = 0; y < rows && same; ++y)
            for (int x = 0; x < expected.Width && same; ++x)
                same = !Differs(expected.At(x, top + y), colours.Of(XGetPixel(strip, x, y)), limit);
        XDestroyImage(strip);
        if (!same)
            return false;
    }
    return true;
}

// Where two pictures of one size differ.
struct TDifference {
    long Count = 0;
    int FirstX = -1, FirstY = -1;
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
};

TDifference Compare(const TPicture& expected, const TPicture& actual, double fuzz)
{
    const double limit = Limit(fuzz);
    TDifference difference;
    for (int y = 0; y < expected.Height; ++y)
        for (int x = 0; x < expected.Width; ++x) {
            if (!Differs(expected.At(x, y), actual.At(x, y), limit))
                continue;
            if (difference.Count++ == 0) {
                difference.FirstX = difference.Left = difference.Right = x;
                difference.FirstY = difference.Top = difference.Bottom = y;
            }
            difference.Left = std::min(difference.Left, x);
            difference.Right = std::max(difference.Right, x);
            difference.Bottom = y;
        }
    return difference;
}

void PrintColour(const TRgb& c)
{
    std::printf("#%02x%02x%02x", c.Red, c.Green, c.Blue);
}

void Report(const TPicture& expected, const TPicture& actual, double fuzz, const std::string& why)
{
    if (actual.Pixels.empty()) {
        std::printf("%s\n", why.c_str());
        return;
    }
    if (actual.Width != expected.Width || actual.Height != expected.Height) {
        std::printf("the window is %d x %d, not %d x %d\n", actual.Width, actual.Height,
                    expected.Width, expected.Height);
        return;
    }
    TDifference d = Compare(expected, actual, fuzz);
    std::printf("%ld pixels differ, all within (%d, %d)-(%d, %d); the first at (%d, %d) is ",
                d.Count, d.Left, d.Top, d.Right, d.Bottom, d.FirstX, d.FirstY);
    PrintColour(actual.At(d.FirstX, d.FirstY));
    std::printf(", not ");
    PrintColour(expected.At(d.FirstX, d.FirstY));
    std::printf("\n");
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;  // a window that is gone or off the screen is told by the calls' results
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 8) {
        std::fprintf(stderr, "usage: xmatch WINDOW CHART.ppm WIDTH HEIGHT K FUZZ FOLDER\n");
        return 2;
    }
    Window window = std::strtoul(argv[1], nullptr, 0);
    int width = std::atoi(argv[3]), height = std::atoi(argv[4]), k = std::atoi(argv[5]);
    double fuzz = std::atof(argv[6]);
    std::string folder = argv[7];
    TPicture chart;
    if (!ReadPpm(argv[2], chart) || k < 1 || width < 1 || height < 1 ||
        chart.Width * k < width || chart.Height * k < height) {
        std::fprintf(stderr, "xmatch: %s is no chart of at least %d x %d at k %d\n", argv[2],
                     width, height, k);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xmatch: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::printf("no window %s\n", argv[1]);
        return 1;
    }
    const TColours colours(display, attributes);
    TPicture expected = Enlarged(chart, k, width, height);
    auto deadline = std::chrono::steady_clock::now() + Patience;
    for (;;) {
        auto looked = std::chrono::steady_clock::now();
        if (Shows(display, window, colours, expected, fuzz)) {
            XCloseDisplay(display);
            return 0;
        }
        auto now = std::chrono::steady_clock::now();
        if (now > deadline)
            break;
        std::this_thread::sleep_for(std::max<std::chrono::steady_clock::duration>(Pause, now - looked));
    }
    std::string why;
    TPicture actual = Grab(display, window, colours, why);
    XCloseDisplay(display);
    if (actual.Width == width && actual.Height == height && Compare(expected, actual, fuzz).Count == 0)
        return 0;  // drawn at last
    Report(expected, actual, fuzz, why);
    if (!WritePpm(expected, folder + "/expected.ppm") ||
        (!actual.Pixels.empty() && !WritePpm(actual, folder + "/actual.ppm")))
        std::printf("xmatch: cannot save the pictures in %s\n", folder.c_str());
    return 1;
}
