#include "platform/PngImage.h"

#include <algorithm>
#include <cstdint>

namespace {

uint32_t Crc32(const std::string& data, size_t from)
{
    uint32_t crc = ~0u;
    for (size_t i = from; i < data.size(); ++i) {
        crc ^= uint8_t(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char(v >> shift));
}

void PutChunk(std::string& file, const char* type, const std::string& data)
{
    PutBigEndian(file, uint32_t(data.size()));
    size_t typeAt = file.size();
    file.append(type, 4);
    file += data;
    PutBigEndian(file, Crc32(file, typeAt));
}

// A zlib stream of stored blocks around raw bytes.
std::string Stored(const std::string& raw)
{
    std::string out = "\x78\x01";
    size_t at = 0;
    do {
        size_t length = std::min<size_t>(raw.size() - at, 65535);
        out.push_back(at + length == raw.size() ? 1 : 0);
        out.push_back(char(length));
        out.push_back(char(length >> 8));
        out.push_back(char(~length));
        out.push_back(char(~length >> 8));
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (char byte : raw) {
        a = (a + uint8_t(byte)) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(out, b << 16 | a);
    return out;
}

}  // namespace

std::string PngBytes(int width, int height, int pitch, const TPixel* pixels)
{
    if (width <= 0 || height <= 0)
        return {};
    std::string file("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, uint32_t(width));
    PutBigEndian(header, uint32_t(height));
    header.append({8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    PutChunk(file, "IHDR", header);

    std::string raw;
    raw.reserve(size_t(height) * (1 + 3 * size_t(width)));
    for (int y = 0; y < height; ++y, pixels += pitch) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            TColor c = ColorOf(pixels[x]);
            raw.append({char(RedOf(c)), char(GreenOf(c)), char(BlueOf(c))});
        }
    }
    PutChunk(file, "IDAT", Stored(raw));
    PutChunk(file, "IEND", {});
    return file;
}
