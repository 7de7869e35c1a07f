#include "input/SourceScanner.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr char CtrlZ = 26;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What separates numbers on a line.
bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// What the "%d" conversion skips before a number; a line feed ends the
// line before it could.
bool IsBlank(char c) { return IsSeparator(c) || c == '\v' || c == '\f'; }

// Beyond the signed 32-bit range either way; the cap keeps long digit runs
// from overflowing while they are read.
constexpr int64_t Beyond32Bits = int64_t(1) << 32;

void StoreNumber(TSourceScan& scan)
{
    TSourceTable& table = scan.Table;
    if (scan.Parts == MaxParts) {
        scan.Error = seTooManyParts;
        return;
    }
    if (table.Lines == MaxMachines) {
        scan.Error = seTooManyMachines;
        return;
    }
    // Out-of-range numbers saturate rather than wrap, so the time check
    // refuses them as too large or negative.
    int64_t v = scan.Negative ? -scan.Magnitude : scan.Magnitude;
    table.Time[scan.Parts][table.Lines] = int32_t(std::clamp<int64_t>(
        v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    table.Present[scan.Parts] = true;
    ++scan.Parts;
}

void AddDigit(TSourceScan& scan, char digit)
{
    scan.Magnitude = std::min(scan.Magnitude * 10 + (digit - '0'), Beyond32Bits);
}

// The first character a conversion does not skip: a sign, a digit, or
// anything else, which yields no number.
void StartNumber(TSourceScan& scan, char c)
{
    scan.AfterSeparator = false;
    scan.Negative = c == '-';
    scan.Magnitude = 0;
    if (c == '+' || c == '-') {
        scan.State = lsSign;
    } else if (IsDigit(c)) {
        scan.State = lsDigits;
        AddDigit(scan, c);
    } else {
        scan.State = lsText;
    }
}

// A number ends at any character that is no digit. A conversion tried from
// a blank it skipped would stop at the same digits, so none starts inside
// the blanks: a number two separators lead to is stored once.
void ScanCharacter(TSourceScan& scan, char c)
{
    if (scan.State == lsComment)
        return;
    if (c == ';') {
        if (scan.State == lsDigits)
            StoreNumber(scan);
        scan.State = lsComment;
        return;
    }
    switch (scan.State) {
    case lsDigits:
    case lsSign:
        if (IsDigit(c)) {
            scan.State = lsDigits;
            AddDigit(scan, c);
            return;
        }
        if (scan.State == lsDigits)
            StoreNumber(scan);
        scan.State = lsText;
        scan.AfterSeparator = IsSeparator(c);
        return;
    case lsBlanks:
        if (!IsBlank(c))
            StartNumber(scan, c);
        return;
    case lsText:
        if (IsSeparator(c))
            scan.AfterSeparator = true;
        else if (!scan.AfterSeparator)
            return;
        else if (IsBlank(c))
            scan.State = lsBlanks;
        else
            StartNumber(scan, c);
        return;
    case lsComment:
        return;
    }
}

void EndLine(TSourceScan& scan)
{
    if (scan.State == lsDigits)
        StoreNumber(scan);
    if (scan.Error != seNone)
        return;
    if (scan.Parts > 0)
        ++scan.Table.Lines;
    scan.Parts = 0;
    scan.State = lsText;
    scan.AfterSeparator = true;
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

void StartScan(TSourceScan& scan)
{
    scan = {};
    scan.AfterSeparator = true;
}

bool ScanBytes(TSourceScan& scan, const char* bytes, size_t count)
{
    if (!Scanning(scan))
        return false;
    for (size_t i = 0; i < count && scan.Error == seNone; ++i) {
        char c = bytes[i];
        if (c == '\r')
            continue;
        if (c == CtrlZ) {
            scan.EndOfData = true;
            break;
        }
        if (c == '\n')
            EndLine(scan);
        else
            ScanCharacter(scan, c);
    }
    return Scanning(scan);
}

void FinishScan(TSourceScan& scan)
{
    if (scan.Error == seNone)
        EndLine(scan);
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
