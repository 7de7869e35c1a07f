// File bytes in, stored table or the reason for refusing it out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/SourceDecoder.h"
#include "tests/support/ShopTable.h"
#include "tests/support/TextEncodings.h"

namespace {

struct ScanCase {
    const char* name;
    std::string bytes;
    MachineLines stored;  // what the table holds, also when it is refused
    TSourceError error;
};

std::ostream& operator<<(std::ostream& os, const ScanCase& c) { return os << c.name; }

template <class Text>
Text Repeat(const Text& text, int times)
{
    Text out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

const std::string FullLine = "1 2 3 4 5 6 7 8 9 10\n";

// Ten numbers right-aligned in columns of 8: 80 characters.
const std::string TenColumns = [] {
    std::string line;
    for (int n = 1; n <= 10; ++n) {
        std::string number = std::to_string(n * 11);
        line += std::string(8 - number.size(), ' ') + number;
    }
    return line;
}();
const std::vector<int32_t> TenColumnsLine = {11, 22, 33, 44, 55, 66, 77, 88, 99, 110};

const std::string FarApart(100000, ' ');

// The worked example as it starts: a mark misread as text would take its first number.
const char16_t WorkedExample16[] = u"3 2 4\r\n\r\n2 5 1 ; the second machine\r\n";
const char32_t WorkedExample32[] = U"3 2 4\r\n\r\n2 5 1 ; the second machine\r\n";
const MachineLines WorkedExampleLines = {{3, 2, 4}, {2, 5, 1}};

// Code units that are no character of their own.
const std::u16string LoneLead(1, char16_t(0xD800));
const std::u16string LoneTrail(1, char16_t(0xDC00));

// A UTF-32 unit beyond Unicode whose lowest byte is the digit 3.
const std::u32string BeyondUnicode(1, char32_t(0x00110033));

MachineLines TenFull() { return MachineLines(10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }

MachineLines NegativeThenNineFull()
{
    MachineLines lines = TenFull();
    lines[0] = {-1};
    return lines;
}

const ScanCase kCases[] = {
    {"EmptyFile", "", {}, seNone},
    {"CommentsAndBlankLinesOnly", "; times\n\n   \n\t\n; end", {}, seNone},
    {"WorkedExample", "; shop\n3 2 4\n\n2 5 1 ; the second machine\n", {{3, 2, 4}, {2, 5, 1}}, seNone},
    {"NoFinalLineFeed", "3 2 4\n2 5 1", {{3, 2, 4}, {2, 5, 1}}, seNone},
    {"ShorterLineLeavesZeros", "1 2 3\n4\n", {{1, 2, 3}, {4, 0, 0}}, seNone},
    {"ZerosMarkPartsPresent", "0 0\n", {{0, 0}}, seNone},
    {"TabsSeparateNumbers", "5\t6\t7\n", {{5, 6, 7}}, seNone},
    {"TabsAndSpacesMixed", "1 \t2\t 3\t\t4\n", {{1, 2, 3, 4}}, seNone},
    {"SeveralSpacesBeforeANumber", "   12\n", {{12}}, seNone},
    {"PlusSign", "+5 +7\n", {{5, 7}}, seNone},
    {"PointEndsANumber", "1.5\n", {{1}}, seNone},
    {"LoneSignGivesNothing", "- 5\n", {{5}}, seNone},
    {"SignThenBlankGivesNothing", "4 -\t 6\n", {{4, 6}}, seNone},
    {"SignThenTabGivesNothing", "+\t5\n", {{5}}, seNone},
    // Skipped by a conversion, but no separators: 9 follows a comma.
    {"VerticalTabAndFormFeed", "\f7 \v8,\v9\n", {{7, 8}}, seNone},
    {"WordsSkippedNumbersAfterSpacesRead", "M 2: 7 8\n", {{2, 7, 8}}, seNone},
    {"DigitsThenLetters", "12abc x,4 5\n", {{12, 5}}, seNone},
    // A no-break space, UTF-8 C2 A0, as in 1 500 from a Russian spreadsheet.
    {"WhatSurprisesUsers", "1\xC2\xA0" "500 2.5 2,5 M1 7 деталь5 6\n", {{1, 2, 2, 7, 6}}, seNone},
    {"CarriageReturnJoins", "5 6\r7 8\n", {{5, 67, 8}}, seNone},
    {"CrLfReadsAsLf", "3 2 4\r\n\r\n2 5 1\r\n", {{3, 2, 4}, {2, 5, 1}}, seNone},
    // Old Mac text: carriage returns and no line feed at all.
    {"MacLineEnds", "3\t2\t4\r2\t5\t1\r", WorkedExampleLines, seNone},
    {"MacLineEndsBlankLinesAndComment", "; shop\r3 2 4\r\r2 5 1 ; second\r\r", WorkedExampleLines, seNone},
    {"MacLineEndsOnlyWhatJoinedWouldRefuse", "1 2 3 4 5 6\r7 8 9 10 11 12", {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
     seNone},
    {"EleventhMacLine", Repeat(std::string("1 \r"), 11), MachineLines(10, {1}), seTooManyMachines},
    // A line feed anywhere makes them joins again, however late it comes.
    {"LineFeedFarOnJoins", "3 2 4\r2 5 1\r" + FarApart + "\n", {{3, 2, 42, 5, 1}}, seNone},
    {"LineFeedAfterTheJoinedReadingIsRefused", "1 2 3 4 5 6\r7 8 9 10 11 12\r\n",
     {{1, 2, 3, 4, 5, 67, 8, 9, 10, 11}}, seTooManyParts},
    {"LineFeedAfterBothReadingsAreRefused", Repeat(std::string("1 \r"), 11) + FarApart + "\n",
     {std::vector<int32_t>(10, 1)}, seTooManyParts},
    // The data ends at a Ctrl-Z: a line feed after it is not read.
    {"LineFeedAfterCtrlZ", "3 4\r5 6\x1a\n", {{3, 4}, {5, 6}}, seNone},
    {"CtrlZEndsTheData", "3 2\n4 5\x1a 6\n" + Repeat(FullLine + "11\n", 11), {{3, 2}, {4, 5}}, seNone},
    {"CtrlZInAComment", "3 ; x\x1a\n4\n", {{3}}, seNone},
    {"NumberReachedTwiceStoredOnce", "5 \v 6\n", {{5, 6}}, seNone},
    {"NumberReachedTwiceCountedOnce", "1 2 3 4 5 6 7 8 9 \v 10\n", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
     seNone},

    // Lines of any length: one machine each, comments to their end.
    {"TenColumnsOf8OnALine", TenColumns + "\n" + TenColumns, {TenColumnsLine, TenColumnsLine}, seNone},
    {"LongCommentStaysAComment", "1 2\n;" + std::string(77, 'x') + " 7 8\n3\n", {{1, 2}, {3}}, seNone},
    {"NumbersFarApart", "7" + FarApart + "8" + FarApart + "-0\n5\n", {{7, 8, 0}, {5}}, seNone},
    {"NumberPastCharacter78", "1" + std::string(75, ' ') + "234 5\n", {{1, 234, 5}}, seNone},
    {"CommentOfManyNumbers", "4 ;" + Repeat(std::string(" 9"), 50000) + "\n", {{4}}, seNone},
    {"EleventhNumberFarAlong", FullLine.substr(0, FullLine.size() - 1) + FarApart + "11\n",
     {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, seTooManyParts},
    {"HundredThousandDigits", "1" + std::string(99999, '0') + "\n", {{2147483647}}, seBadTime},

    {"TenByTen", Repeat(FullLine, 10), TenFull(), seNone},
    {"LinesWithoutNumbersAfterTheTenth", Repeat(FullLine, 10) + "; end\n\n", TenFull(), seNone},
    {"EleventhNumber", "1\n" + FullLine.substr(0, FullLine.size() - 1) + " 11\n",
     {{1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, seTooManyParts},
    {"EleventhLine", Repeat(FullLine, 10) + "7\n", TenFull(), seTooManyMachines},
    {"TotalJustBelowTheLimit", "999999998\n0 1\n", {{999999998}, {0, 1}}, seNone},
    {"NegativeTime", "-5 +5\n", {{-5, 5}}, seBadTime},
    {"TotalOfTheLimit", "999999999\n0 1\n", {{999999999}, {0, 1}}, seBadTime},
    {"BeyondInt32IsNotWrapped", "4294967296\n", {{2147483647}}, seBadTime},
    {"BelowInt32IsNotWrapped", "-4294967297\n", {{-2147483647 - 1}}, seBadTime},
    // The negative time is only refused once the whole file fits.
    {"CapacityErrorsComeFirst", "-1\n" + Repeat(FullLine, 10), NegativeThenNineFull(),
     seTooManyMachines},

    // Byte-order marks.
    {"Utf8Mark", Utf8Mark + "3 2 4\n\n2 5 1 ; the second machine\n", WorkedExampleLines, seNone},
    {"Utf16Le", Utf16LeMark + Utf16Le(WorkedExample16), WorkedExampleLines, seNone},
    {"Utf16Be", Utf16BeMark + Utf16Be(WorkedExample16), WorkedExampleLines, seNone},
    {"Utf32Le", Utf32LeMark + Utf32Le(WorkedExample32), WorkedExampleLines, seNone},
    {"Utf32Be", Utf32BeMark + Utf32Be(WorkedExample32), WorkedExampleLines, seNone},
    // The low byte of a Cyrillic letter is often a digit: д is 0x0434.
    {"Utf16NonAsciiIsText", Utf16BeMark + Utf16Be(u"; Время обработки\r\n3 два 2д 4\r\nжд 5 1\r\n"),
     {{3, 2, 4}, {5, 1}}, seNone},
    {"Utf32NonAsciiIsText",
     Utf32LeMark + Utf32Le(U"3 два 2д 4\r\n\U0001F600 5 \U0001F6006 " + BeyondUnicode + U" 7\r\n"),
     {{3, 2, 4}, {5, 7}}, seNone},
    {"Utf16LongLineIsOneLine", Utf16LeMark + Utf16Le(u"1" + std::u16string(75, u'ж') + u" 23\r\n"),
     {{1, 23}}, seNone},
    {"SurrogatePairsAreText",
     Utf16LeMark + Utf16Le(u"1 " + Repeat(std::u16string(u"\U0001F600"), 75) + u" 23 \U0001F6004\n"),
     {{1, 23}}, seNone},
    {"LoneSurrogatesAreCharacters", Utf16LeMark + Utf16Le(u"1 " + LoneLead + u" 2 " + LoneTrail + u"3 4\n"),
     {{1, 2, 4}}, seNone},
    {"Utf16CarriageReturnAndCtrlZ", Utf16BeMark + Utf16Be(u"5 6\r7 8\r\n4\x1a 9\n"), {{5, 67, 8}, {4}},
     seNone},
    // Part of a code unit is no character, even when it looks like a digit.
    {"Utf16OddLastByte", Utf16LeMark + Utf16Le(u"5 7") + "8", {{5, 7}}, seNone},
    {"Utf32PartOfALastUnit", Utf32BeMark + Utf32Be(U"5 7") + std::string("\0\0", 2) + "8", {{5, 7}},
     seNone},
    {"MarksPastTheStartAreText", "3 \xEF\xBB\xBF" "2 4\n\xFF\xFE" "5 6\n", {{3, 4}, {6}}, seNone},
    // Files joined with cat: the mark at a later line's start is skipped, a
    // second one right after it too, as at the file's start.
    {"MarkAtALaterLineStart", Utf8Mark + "3 2 4\n" + Utf8Mark + "2 5 1\n", WorkedExampleLines, seNone},
    {"MarkAfterCrLf", "3 2 4\r\n" + Utf8Mark + "2 5 1\r\n", WorkedExampleLines, seNone},
    {"MarkAfterMacLineEnd", "3 2 4\r" + Utf8Mark + "2 5 1\r", WorkedExampleLines, seNone},
    {"TwoMarksAtALaterLineStart", "3\n" + Utf8Mark + Utf8Mark + "4 5\n", {{3}, {4, 5}}, seNone},
    {"ThirdMarkAtALaterLineStartIsText", "3\n" + Repeat(Utf8Mark, 3) + "4 5\n", {{3}, {5}}, seNone},
    {"PartOfAMarkAtALaterLineStartIsText", "3\n\xEF\xBB" "4 5\n", {{3}, {5}}, seNone},
    {"Utf16FilesJoined", Utf16LeMark + Utf16Le(u"3 2 4\r\n") + Utf16LeMark + Utf16Le(u"2 5 1\r\n"),
     WorkedExampleLines, seNone},
    {"Utf32FilesJoined", Utf32BeMark + Utf32Be(U"3 2 4\n") + Utf32BeMark + Utf32Be(U"2 5 1\n"),
     WorkedExampleLines, seNone},
    // Some editors write a second mark; a third is text.
    {"SecondUtf8MarkSkipped", Utf8Mark + Utf8Mark + "5 6\n", {{5, 6}}, seNone},
    {"SecondUtf16LeMarkSkipped", Utf16LeMark + Utf16LeMark + Utf16Le(u"5 6\n"), {{5, 6}}, seNone},
    {"SecondUtf16BeMarkSkipped", Utf16BeMark + Utf16BeMark + Utf16Be(u"5 6\n"), {{5, 6}}, seNone},
    {"SecondUtf32LeMarkSkipped", Utf32LeMark + Utf32LeMark + Utf32Le(U"5 6\n"), {{5, 6}}, seNone},
    {"SecondUtf32BeMarkSkipped", Utf32BeMark + Utf32BeMark + Utf32Be(U"5 6\n"), {{5, 6}}, seNone},
    {"ThirdMarkIsText", Utf8Mark + Utf8Mark + Utf8Mark + "5 6\n", {{6}}, seNone},
    {"PartOfTheUtf8MarkIsText", "\xEF\xBB" "5 6\n", {{6}}, seNone},
    {"FirstByteOfAUtf16MarkIsText", "\xFE" "5 6\n", {{6}}, seNone},
    {"PartOfAUtf32MarkIsText", std::string("\0\0\xFE", 3) + "5 6\n", {{6}}, seNone},
    {"FileOfPartOfAMark", "\xEF\xBB", {}, seNone},

    // UTF-16 without a mark, told by the zero bytes of its ASCII characters.
    {"Utf16LeWithoutMark", Utf16Le(u"3 2 4\r\n2 5 1 ; второй станок\r\n"), WorkedExampleLines, seNone},
    {"Utf16BeWithoutMark", Utf16Be(u"3 2 4\n2 5 1\n"), WorkedExampleLines, seNone},
    {"Utf16WithoutMarkEmptyFirstLine", Utf16Le(u"\r\n7\r\n"), {{7}}, seNone},
    {"Utf16WithoutMarkOneNumber", Utf16Be(u"7\n"), {{7}}, seNone},
    // A C string's terminator written with 8-bit text is no UTF-16, nor is
    // one at every line's end, even where all fall on one side.
    {"StrayNulAfter8BitText", std::string("3 2 4\n2 5 1\0", 12), WorkedExampleLines, seNone},
    {"StrayNulsBeforeCrLf", std::string("3 2 4\0\r\n2 5 1\0\r\n", 16), WorkedExampleLines, seNone},
    {"StrayNulsBeforeLf", std::string("3 2 4\0\n2 5 1\0\n", 14), WorkedExampleLines, seNone},
    {"StrayNulsAtEvenOffsets", std::string("\n3 2 4\0\r\n2 5 1\0\r\n", 17), WorkedExampleLines, seNone},
    {"StrayNulBeforeEveryLineEnd", Repeat(std::string("5 6 7\0\r\n", 8), 10),
     MachineLines(10, {5, 6, 7}), seNone},
    // Half the bytes on one side zero: as likely 8-bit text as UTF-16.
    {"StrayNulsInHalfTheUnits", Repeat(std::string("5\0\r\n", 4), 3), {{5}, {5}, {5}}, seNone},
    {"Utf16WithoutMarkLongFirstLine", Utf16Le(u"; " + std::u16string(500, u'x') + u"\r\n3 4\r\n"),
     {{3, 4}}, seNone},
    {"Utf16WithoutMarkNonAsciiFirstLine", Utf16Le(u"; Время\r\n3 4\r\n"), {{3, 4}}, seNone},
    // Few zero bytes among many: a Cyrillic letter's high byte is no zero.
    {"Utf16WithoutMarkCyrillicFirstLineShortData", Utf16Le(u"Время обработки деталей\r\n7\r\n"), {{7}},
     seNone},
    {"Utf16BeWithoutMarkCyrillicFirstLineShortData", Utf16Be(u"Время обработки деталей\n7\n"), {{7}},
     seNone},
    // A table drawn with box lines, whose high bytes are neither.
    {"Utf16WithoutMarkBoxTable", Utf16Le(u"│ 3 │ 2 │ 4 │\r\n│ 2 │ 5 │ 1 │\r\n"), WorkedExampleLines,
     seNone},
    {"Utf16BeWithoutMarkNonAsciiFirstLine", Utf16Be(u"; Время обработки\n3 2 4\n2 5 1\n"),
     WorkedExampleLines, seNone},
    // The first zero bytes in the last two units looked at.
    {"Utf16WithoutMarkFirstZeroLast", Utf16Le(std::u16string(DecisionBytes / 2 - 2, u'ы') + u"\n3 4\n"),
     {{3, 4}}, seNone},
    // One zero byte in four on the other side, from the box line U+2500.
    {"Utf16LeWithoutMarkFewStrayZeros", Utf16Le(u"5 6 7 ; ───\n"), {{5, 6, 7}}, seNone},
    {"Utf16BeWithoutMarkFewStrayZeros", Utf16Be(u"5 6 7 ; ───\n"), {{5, 6, 7}}, seNone},
    // One more on the other side than that: 8-bit text, whose zero bytes end the 5.
    {"ZeroBytesOnBothSides", Utf16Le(u"5 6 7 ;───\n"), {{5}}, seNone},
    // A broken last character tells nothing.
    {"Utf16WithoutMarkOddLastByte", Utf16Le(u"; Время\r\n3 4\r\n") + "\n", {{3, 4}}, seNone},
    {"OddLastByteIsNoUtf16Unit", std::string("\0" "7\0 8", 5), {{7}}, seNone},
    {"OneDigit", "7", {{7}}, seNone},
    // 8-bit text padded with zero bytes, as a file cut short by a crash.
    {"ZeroPaddingAfter8BitText", "3 4\n5" + std::string(7, '\0'), {{3, 4}, {5}}, seNone},
    {"ZeroBytesOnly", std::string(6, '\0'), {}, seNone},
};

// The table a correct scan holds for these machine lines.
TSourceTable TableOf(const MachineLines& lines)
{
    TSourceTable table{};
    for (size_t m = 0; m < lines.size(); ++m)
        for (size_t p = 0; p < lines[m].size(); ++p) {
            table.Time[p][m] = lines[m][p];
            table.Present[p] = true;
        }
    return table;
}

void ExpectTable(const TSourceTable& expected, const TSourceTable& actual)
{
    for (int p = 0; p < MaxParts; ++p) {
        EXPECT_EQ(expected.Present[p], actual.Present[p]) << "part " << p;
        for (int m = 0; m < MaxMachines; ++m)
            EXPECT_EQ(expected.Time[p][m], actual.Time[p][m]) << "part " << p << ", machine " << m;
    }
}

class ScanCaseTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanCaseTest, StoresTheTableOrRefusesIt)
{
    const ScanCase& c = GetParam();
    TSourceScan whole = ScanSource(c.bytes);

    EXPECT_EQ(whole.Error, c.error);
    ExpectTable(TableOf(c.stored), whole.Table);
}

// The reader feeds the file in chunks: a number, a byte-order mark, the
// first line or a code unit cut by a chunk border must read as if whole.
TEST_P(ScanCaseTest, ChunkBordersChangeNothing)
{
    const ScanCase& c = GetParam();
    TSourceScan whole = ScanSource(c.bytes);
    TSourceDecoder decoder;
    TSourceScan bytewise;
    StartDecoding(decoder);
    StartScan(bytewise);
    for (char byte : c.bytes)
        DecodeBytes(decoder, bytewise, &byte, 1);
    FinishDecoding(decoder, bytewise);

    EXPECT_EQ(bytewise.Error, whole.Error);
    ExpectTable(whole.Table, bytewise.Table);
}

// The decoder holds the start of a file without a mark until it knows the
// encoding, so the scanner is fed byte by byte here too, past the Ctrl-Z
// and the line feeds that stop or decide its reading.
TEST_P(ScanCaseTest, ScannerChunkBordersChangeNothing)
{
    const ScanCase& c = GetParam();
    TSourceScan whole;
    StartScan(whole);
    ScanBytes(whole, c.bytes.data(), c.bytes.size());
    FinishScan(whole);
    TSourceScan bytewise;
    StartScan(bytewise);
    for (char byte : c.bytes)
        ScanBytes(bytewise, &byte, 1);
    FinishScan(bytewise);

    EXPECT_EQ(bytewise.Error, whole.Error);
    ExpectTable(whole.Table, bytewise.Table);
}

INSTANTIATE_TEST_SUITE_P(Source, ScanCaseTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line of megabytes as the reader feeds it, chunk after chunk, none of it
// held anywhere but in the chunk: numbers at its ends, a comment of numbers
// across many chunks, and the line after it.
TEST(ScanStreamTest, ALineOfManyChunksIsOneMachine)
{
    constexpr size_t Chunk = 1 << 16;
    constexpr int Chunks = 32;
    const std::string spaces(Chunk, ' ');
    const std::string commented = Repeat(std::string(" 9"), Chunk / 2);
    TSourceDecoder decoder;
    TSourceScan scan;
    StartDecoding(decoder);
    StartScan(scan);
    auto feed = [&](const std::string& bytes) { DecodeBytes(decoder, scan, bytes.data(), bytes.size()); };

    feed("4");
    for (int i = 0; i < Chunks; ++i)
        feed(spaces);
    feed("5 ;");
    for (int i = 0; i < Chunks; ++i)
        feed(commented);
    feed("\n6\n");
    FinishDecoding(decoder, scan);

    EXPECT_EQ(scan.Error, seNone);
    ExpectTable(TableOf({{4, 5}, {6}}), scan.Table);
}

}  // namespace
