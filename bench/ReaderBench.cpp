// Decoding and scanning 100 MB of source data, fed in chunks the size the
// reader reads; and the same text saved as UTF-16 and UTF-32.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "input/SourceDecoder.h"
#include "tests/support/TextEncodings.h"

namespace {

constexpr size_t FileSize = 100 * 1000 * 1000;
constexpr size_t ChunkSize = 1 << 16;

std::string Fill(std::string head, const std::string& pattern)
{
    head.reserve(FileSize + pattern.size());
    while (head.size() < FileSize)
        head += pattern;
    return head;
}

void Scan(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) {
        TSourceDecoder decoder;
        TSourceScan scan;
        StartDecoding(decoder);
        StartScan(scan);
        for (size_t at = 0; at < bytes.size(); at += ChunkSize)
            DecodeBytes(decoder, scan, bytes.data() + at, std::min(ChunkSize, bytes.size() - at));
        FinishDecoding(decoder, scan);
        if (scan.Error != seNone || scan.Table.Lines != 10)
            state.SkipWithError("the data was not read to its end");
        benchmark::DoNotOptimize(scan);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

const std::string TenLines = [] {
    std::string lines;
    for (int m = 0; m < 10; ++m)
        lines += "3 1 4 1 5 9 2 6 5 3\n";
    return lines;
}();

// One line of 100 MB: a conversion starts at every word; none finds a number.
void BM_OneLongLine(benchmark::State& state)
{
    std::string bytes = Fill(TenLines, "lorem ipsum -dolor sit +amet, x-y ");
    Scan(state, bytes);
}

const std::string ShortLines = "; comment 12 34\r\n\r\n   words only\n";

void BM_ManyShortLines(benchmark::State& state)
{
    std::string bytes = Fill(TenLines, ShortLines);
    Scan(state, bytes);
}

// Twice and four times the bytes for the same text.
void BM_ManyShortLinesUtf16(benchmark::State& state)
{
    std::string bytes = Utf16LeMark + Utf16Le(FromLatin1(Fill(TenLines, ShortLines)));
    Scan(state, bytes);
}

void BM_ManyShortLinesUtf32(benchmark::State& state)
{
    std::string bytes = Utf32BeMark + Utf32Be(FromLatin1<std::u32string>(Fill(TenLines, ShortLines)));
    Scan(state, bytes);
}

// Old Mac text: read both ways, carriage returns ending lines and dropped,
// since a line feed could still come at the end.
void BM_MacLineEnds(benchmark::State& state)
{
    std::string bytes = Fill(TenLines, ShortLines);
    std::replace(bytes.begin(), bytes.end(), '\n', '\r');
    Scan(state, bytes);
}

// Separators, and blanks that a conversion skips looking for a number.
void BM_Blanks(benchmark::State& state)
{
    std::string bytes = Fill(TenLines, " \t\v");
    Scan(state, bytes);
}

BENCHMARK(BM_OneLongLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyShortLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyShortLinesUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyShortLinesUtf32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MacLineEnds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Blanks)->Unit(benchmark::kMillisecond);

}  // namespace
