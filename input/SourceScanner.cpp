#include "input/SourceScanner.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr char CtrlZ = 26;

// A mark and a second one right after it, as at the file's start.
constexpr size_t MarkBytes = 2 * Utf8ByteOrderMark.size();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What separates numbers on a line.
bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// What the "%d" conversion skips before a number; a line feed ends the
// line before it could.
bool IsBlank(char c) { return IsSeparator(c) || c == '\v' || c == '\f'; }

// Beyond the signed 32-bit range either way; the cap keeps long digit runs
// from overflowing while they are read.
constexpr int64_t Beyond32Bits = int64_t(1) << 32;

void StoreNumber(TTableScan& scan)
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

void AddDigit(TTableScan& scan, char digit)
{
    scan.Magnitude = std::min(scan.Magnitude * 10 + (digit - '0'), Beyond32Bits);
}

// The first character a conversion does not skip: a sign, a digit, or
// anything else, which yields no number.
void StartNumber(TTableScan& scan, char c)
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

// Whether c belongs to the marks at a later line's start; if not, the line
// goes on as text. Part of a mark is ordinary text, which scans alike
// whatever its bytes.
bool SkipsMark(TTableScan& scan, char c)
{
    if (c == Utf8ByteOrderMark[scan.MarkAt % Utf8ByteOrderMark.size()]) {
        ++scan.MarkAt;
        if (scan.MarkAt == MarkBytes)
            scan.State = lsText;
        return true;
    }
    scan.State = lsText;
    if (scan.MarkAt % Utf8ByteOrderMark.size() != 0)
        scan.AfterSeparator = false;
    return false;
}

// A number ends at any character that is no digit. A conversion tried from
// a blank it skipped would stop at the same digits, so none starts inside
// the blanks: a number two separators lead to is stored once. Inlined in
// the loop over every byte, though the two readings call it too.
[[gnu::always_inline]] inline void ScanCharacter(TTableScan& scan, char c)
{
    if (scan.State == lsComment)
        return;
    if (scan.State == lsMark && SkipsMark(scan, c))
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
    case lsMark:  // left above
        return;
    }
}

void EndLine(TTableScan& scan)
{
    if (scan.Error != seNone)
        return;
    if (scan.State == lsDigits)
        StoreNumber(scan);
    if (scan.Error != seNone)
        return;
    if (scan.Parts > 0)
        ++scan.Table.Lines;
    scan.Parts = 0;
    scan.State = lsMark;
    scan.MarkAt = 0;
    scan.AfterSeparator = true;
}

// A carriage return: dropped by the scan's own reading, a line's end in the
// other, which starts as a copy of the first at the first return.
void ScanReturn(TSourceScan& scan)
{
    if (scan.LineEnds == leUnseen) {
        scan.ReturnsEndLines = scan;
        scan.LineEnds = leReturnsOnly;
    }
    if (scan.LineEnds == leReturnsOnly)
        EndLine(scan.ReturnsEndLines);
}

// While carriage returns came and no line feed, the rest is read, even
// with both readings refused, for a line feed that decides which counts.
bool Scanning(const TSourceScan& scan)
{
    return !scan.EndOfData && (scan.Error == seNone || scan.LineEnds == leReturnsOnly);
}

// A character before the first line feed, while carriage returns may still
// end lines: read both ways from the first one on. False once the scan
// needs no more of the file.
bool ScanBeforeLineFeed(TSourceScan& scan, char c)
{
    if (c == CtrlZ) {
        scan.EndOfData = true;
    } else if (c == '\r') {
        ScanReturn(scan);
    } else if (c == '\n') {
        scan.LineEnds = leLineFeeds;
        EndLine(scan);
    } else {
        if (scan.Error == seNone)
            ScanCharacter(scan, c);
        if (scan.LineEnds == leReturnsOnly && scan.ReturnsEndLines.Error == seNone)
            ScanCharacter(scan.ReturnsEndLines, c);
    }
    return Scanning(scan);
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

}  // namespace

void StartScan(TSourceScan& scan)
{
    scan = {};
    // The marks at the file's start are the decoder's.
    scan.State = lsText;
    scan.AfterSeparator = true;
}

bool ScanBytes(TSourceScan& scan, const char* bytes, size_t count)
{
    if (!Scanning(scan))
        return false;
    size_t i = 0;
    for (; i < count && scan.LineEnds != leLineFeeds; ++i)
        if (!ScanBeforeLineFeed(scan, bytes[i]))
            return false;
    if (!Scanning(scan))
        return false;
    // A line feed came: carriage returns are dropped.
    for (; i < count && scan.Error == seNone; ++i) {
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
    // No line feed came: old Mac text.
    if (scan.LineEnds == leReturnsOnly)
        static_cast<TTableScan&>(scan) = scan.ReturnsEndLines;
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
