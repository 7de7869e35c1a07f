/*
 * Encodes rows of pixels as a PNG file held in a string. PngBytes writes the signature, then the
 * header, an optional density, the compressed pixels and the end mark, each through PutChunk,
 * which frames the data with its length and checksum. The pixels are first gathered as raw RGB
 * rows, so the whole image is in memory uncompressed before Deflated runs.
 */
#include "platform/PngImage.h"

#include <zlib.h>

#include <cstdint>
#include <new>

namespace {

void PutBigEndian(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char(v >> shift));
}

void PutChunk(std::string& file, const char* type, const std::string& data)
{
    // The length counts the data alone, while the checksum below covers the type and the data but
    // not the length.
    PutBigEndian(file, uint32_t(data.size()));
    size_t typeAt = file.size();
    file.append(type, 4);
    file += data;
    PutBigEndian(file, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(file.data() + typeAt),
                                      uInt(file.size() - typeAt))));
}

// A zlib stream of the raw bytes.
std::string Deflated(const std::string& raw, TPngCompression compression)
{
    int level = compression == pcQuick ? Z_DEFAULT_COMPRESSION : Z_BEST_COMPRESSION;
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), level) != Z_OK)
        throw std::bad_alloc();  // zlib's only failure for a buffer of compressBound
    // compress2 has set size to the bytes it really wrote; the rest of the buffer is dropped.
    out.resize(size);
    return out;
}

constexpr int PngUnitMetre = 1;

}  // namespace

int PixelsPerMetre(int dotsPerInch)
{
    constexpr double MetresPerInch = 0.0254;
    // 96 dots per inch is 3779.53 per metre, which rounds to 3780.
    return int(dotsPerInch / MetresPerInch + 0.5);
}

std::string PngBytes(int width, int height, int pitch, const TPixel* pixels, int dotsPerInch,
                     TPngCompression compression)
{
    if (width <= 0 || height <= 0)
        return {};
    std::string file("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, uint32_t(width));
    PutBigEndian(header, uint32_t(height));
    header.append({8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    PutChunk(file, "IHDR", header);
    if (dotsPerInch > 0) {
        std::string density;
        PutBigEndian(density, uint32_t(PixelsPerMetre(dotsPerInch)));
        PutBigEndian(density, uint32_t(PixelsPerMetre(dotsPerInch)));
        density.push_back(PngUnitMetre);
        PutChunk(file, "pHYs", density);
    }

    std::string raw;
    // Each row takes one filter byte and three bytes a pixel.
    raw.reserve(size_t(height) * (1 + 3 * size_t(width)));
    // Stepping by pitch skips any pixels stored beyond width.
    for (int y = 0; y < height; ++y, pixels += pitch) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            TColor c = ColorOf(pixels[x]);
            raw.append({char(RedOf(c)), char(GreenOf(c)), char(BlueOf(c))});
        }
    }
    PutChunk(file, "IDAT", Deflated(raw, compression));
    PutChunk(file, "IEND", {});
    return file;
}
