#include "input/SourceScanner.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

constexpr char CtrlZ = 26;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What the "%d" conversion skips before a number.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }

// Beyond the signed 32-bit range either way; the cap keeps long digit runs
// from overflowing while they are read.
constexpr int64_t Beyond32Bits = int64_t(1) << 32;

// The "%d" conversion of piece[from, end). Returns false when it yields
// nothing; either way numberAt becomes where the number starts or would.
bool Convert(const char* piece, int from, int end, int& numberAt, int32_t& value)
{
    int i = from;
    while (i < end && IsBlank(piece[i]))
        ++i;
    numberAt = i;
    bool negative = false;
    if (i < end && (piece[i] == '+' || piece[i] == '-'))
        negative = piece[i++] == '-';
    if (i == end || !IsDigit(piece[i]))
        return false;
    int64_t magnitude = 0;
    for (; i < end && IsDigit(piece[i]); ++i)
        magnitude = std::min(magnitude * 10 + (piece[i] - '0'), Beyond32Bits);
    // Out-of-range numbers saturate rather than wrap, so the time check
    // refuses them as too large or negative.
    int64_t v = negative ? -magnitude : magnitude;
    value = int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max()));
    return true;
}

void ScanPiece(TSourceScan& scan)
{
    const char* piece = scan.Piece;
    const char* comment = static_cast<const char*>(std::memchr(piece, ';', size_t(scan.PieceLength)));
    int end = comment != nullptr ? int(comment - piece) : scan.PieceLength;
    scan.PieceLength = 0;

    TSourceTable& table = scan.Table;
    int part = 0;
    // A conversion starting at or before where the last one stopped skipping
    // blanks stops there too: at the number already taken, or at none again.
    int reached = -1;
    // space == -1 is the imaginary space before the piece.
    for (int space = -1; space + 1 < end; ++space) {
        int from = space + 1;
        if ((space >= 0 && piece[space] != ' ') || piece[from] == ' ' || from <= reached)
            continue;
        int32_t value;
        if (!Convert(piece, from, end, reached, value))
            continue;
        if (part == MaxParts) {
            scan.Error = seTooManyParts;
            return;
        }
        if (table.Lines == MaxMachines) {
            scan.Error = seTooManyMachines;
            return;
        }
        table.Time[part][table.Lines] = value;
        table.Present[part] = true;
        ++part;
    }
    if (part > 0)
        ++table.Lines;
}

// Non-negative times adding up to less than TimeInfinity keep every finish
// and every part's total below it, so the scheduler always completes.
bool TimesInRange(const TSourceTable& table)
{
    int64_t sum = 0;
    for (const auto& part : table.Time)
        for (int32_t time : part) {
            if (time < 0)
                return false;
            sum += time;
        }
    return sum < TimeInfinity;
}

bool Scanning(const TSourceScan& scan) { return scan.Error == seNone && !scan.EndOfData; }

}  // namespace

void StartScan(TSourceScan& scan) { scan = {}; }

bool ScanBytes(TSourceScan& scan, const char* bytes, size_t count)
{
    if (!Scanning(scan))
        return false;
    // Kept out of the record while bytes are copied: a store to Piece could
    // change any of its fields as far as the compiler knows.
    int length = scan.PieceLength;
    for (size_t i = 0; i < count; ++i) {
        char c = bytes[i];
        if (c == '\r')
            continue;
        if (c == CtrlZ) {
            scan.EndOfData = true;
            break;
        }
        scan.Piece[length++] = c;
        if (c == '\n' || length == MaxPieceLength) {
            scan.PieceLength = length;
            ScanPiece(scan);
            length = 0;
            if (scan.Error != seNone)
                break;
        }
    }
    scan.PieceLength = length;
    return Scanning(scan);
}

void FinishScan(TSourceScan& scan)
{
    if (scan.Error == seNone && scan.PieceLength > 0)
        ScanPiece(scan);
    if (scan.Error == seNone && !TimesInRange(scan.Table))
        scan.Error = seBadTime;
}

void LoadSourceTable(const TSourceTable& table)
{
    for (int p = 0; p < MaxParts; ++p) {
        std::copy(std::begin(table.Time[p]), std::end(table.Time[p]), Parts[p].Time);
        if (table.Present[p])
            Parts[p].Stage = 0;
    }
}
