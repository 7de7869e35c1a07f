// File bytes in, stored table or the reason for refusing it out.
#include <gtest/gtest.h>

#include <string>

#include "input/SourceDecoder.h"
#include "tests/support/ShopTable.h"
#include "tests/support/Utf16.h"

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

// 78 characters without the line feed: the line feed is a piece of its own.
const std::string Line78 = "1" + std::string(76, ' ') + "2";
// 100 characters with the line feed, "234" cut after the 78th character.
const std::string Line100 = "1" + std::string(75, ' ') + "2" + "34" + std::string(19, ' ') + "5\n";

// The worked example as it starts: a mark misread as text would take its first number.
const char16_t WorkedExample16[] = u"3 2 4\r\n\r\n2 5 1 ; the second machine\r\n";
const MachineLines WorkedExampleLines = {{3, 2, 4}, {2, 5, 1}};

// Code units that are no character of their own.
const std::u16string LoneLead(1, char16_t(0xD800));
const std::u16string LoneTrail(1, char16_t(0xDC00));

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
    {"OnlyTheFirstOfTabSeparatedNumbers", "5\t6\t7\n", {{5}}, seNone},
    {"SeveralSpacesBeforeANumber", "   12\n", {{12}}, seNone},
    {"PlusSign", "+5 +7\n", {{5, 7}}, seNone},
    {"PointEndsANumber", "1.5\n", {{1}}, seNone},
    {"LoneSignGivesNothing", "- 5\n", {{5}}, seNone},
    {"SignThenBlankGivesNothing", "4 -\t 6\n", {{4, 6}}, seNone},
    {"WordsSkippedNumbersAfterSpacesRead", "M 2: 7 8\n", {{2, 7, 8}}, seNone},
    {"DigitsThenLetters", "12abc x,4 5\n", {{12, 5}}, seNone},
    {"CarriageReturnJoins", "5 6\r7 8\n", {{5, 67, 8}}, seNone},
    {"CrLfReadsAsLf", "3 2 4\r\n\r\n2 5 1\r\n", {{3, 2, 4}, {2, 5, 1}}, seNone},
    {"CtrlZEndsTheData", "3 2\n4 5\x1a 6\n" + Repeat(FullLine + "11\n", 11), {{3, 2}, {4, 5}}, seNone},
    {"Line78WithItsLineFeedIsOneMachine", Line78 + "\n3\n", {{1, 2}, {3}}, seNone},
    {"Line100IsTwoPieces", Line100, {{1, 23}, {4, 5}}, seNone},
    {"CrNotCountedInPieceLength", "1" + std::string(38, ' ') + "\r\r" + std::string(38, ' ') + "2\n",
     {{1, 2}}, seNone},
    {"CommentPastCharacter78IsScanned", "1 2\n;" + std::string(77, 'x') + " 7 8\n", {{1, 2}, {7, 8}},
     seNone},
    {"NumberReachedTwiceStoredOnce", "5 \t 6\n", {{5, 6}}, seNone},
    {"NumberReachedTwiceCountedOnce", "1 2 3 4 5 6 7 8 9 \t 10\n", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
     seNone},
    {"TenByTen", Repeat(FullLine, 10), TenFull(), seNone},
    {"LinesWithoutNumbersAfterTheTenth", Repeat(FullLine, 10) + "; end\n\n", TenFull(),
     seNone},
    {"EleventhNumber", "1\n" + FullLine.substr(0, FullLine.size() - 1) + " 11\n", {{1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
     seTooManyParts},
    {"EleventhLine", Repeat(FullLine, 10) + "7\n", TenFull(),
     seTooManyMachines},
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
    // The low byte of a Cyrillic letter is often a digit: д is 0x0434.
    {"Utf16NonAsciiIsText", Utf16BeMark + Utf16Be(u"; Время обработки\r\n3 два 2д 4\r\nжд 5 1\r\n"),
     {{3, 2, 4}, {5, 1}}, seNone},
    // One character, one byte: 1, 75 letters, a space and 2 fill a piece.
    {"Utf16PiecesCountCharacters", Utf16LeMark + Utf16Le(u"1" + std::u16string(75, u'ж') + u" 23\r\n"),
     {{1, 2}, {3}}, seNone},
    {"SurrogatePairIsOneCharacter",
     Utf16LeMark + Utf16Le(u"1" + Repeat(std::u16string(u"\U0001F600"), 75) + u" 23\n"), {{1, 2}, {3}},
     seNone},
    {"LoneSurrogatesAreCharacters", Utf16LeMark + Utf16Le(u"1 " + LoneLead + u" 2 " + LoneTrail + u"3 4\n"),
     {{1, 2, 4}}, seNone},
    {"Utf16CarriageReturnAndCtrlZ", Utf16BeMark + Utf16Be(u"5 6\r7 8\r\n4\x1a 9\n"), {{5, 67, 8}, {4}},
     seNone},
    // Half a code unit is no character, even when it looks like a digit.
    {"Utf16OddLastByte", Utf16LeMark + Utf16Le(u"5 7") + "8", {{5, 7}}, seNone},
    {"Utf16WithoutMarkReadsAsBytes", Utf16Le(u"3 2 4\n"), {{3}}, seNone},
    {"MarksPastTheStartAreText", "3 \xEF\xBB\xBF" "2 4\n\xFF\xFE" "5 6\n", {{3, 4}, {6}}, seNone},
    {"SecondMarkIsText", Utf8Mark + Utf8Mark + "5 6\n", {{6}}, seNone},
    {"PartOfTheUtf8MarkIsText", "\xEF\xBB" "5 6\n", {{6}}, seNone},
    {"FirstByteOfAUtf16MarkIsText", "\xFE" "5 6\n", {{6}}, seNone},
    {"FileOfPartOfAMark", "\xEF\xBB", {}, seNone},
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

// The reader feeds the file in chunks: a piece, a byte-order mark or a
// UTF-16 code unit cut by a chunk border must read as if it were whole.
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

INSTANTIATE_TEST_SUITE_P(Source, ScanCaseTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
