// Data given to the program otherwise than as its file (dropped on the web
// page or the window, pasted into it): a good table's schedule replaces the
// one shown, a bad one shows its box and leaves that schedule as it was;
// data given while a chart shows is also refused without a number, as no
// text, or as a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>

#include "app/SourceSchedule.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "platform/headless/HeadlessBackend.h"
#include "shop/Shop.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextEncodings.h"

using namespace std::string_literals;

namespace {

const char* const WorkedExample = "3 2 4\n2 5 1\n";

// The schedule the chart draws: the summary and every machine's operations.
std::string DescribeSchedule()
{
    std::ostringstream out;
    out << "machines " << MachineCount << " makespan " << Makespan << "\n";
    for (int m = 0; m < MaxMachines; ++m)
        for (const TOperation* op = Machines[m].First; op != nullptr; op = op->Next)
            out << m << ": part " << op->Part << " " << op->Start << "-" << op->Finish << "\n";
    return out.str();
}

// The schedule of bytes on their own, in a model made empty first.
std::string ScheduleOf(const std::string& bytes)
{
    ReleaseSchedule();
    ResetShop();
    EXPECT_TRUE(ScheduleSourceBytes(bytes));
    return DescribeSchedule();
}

struct ReplaceCase {
    const char* name;
    std::string bytes;
    const char* message;  // the box of bad data, or nullptr
};

std::ostream& operator<<(std::ostream& os, const ReplaceCase& c) { return os << c.name; }

const ReplaceCase kCases[] = {
    {"OtherTable", "5 1\n2\n", nullptr},
    {"SpreadsheetCells", "5\t1\r\n2\t3\r\n", nullptr},
    {"Nothing", "", nullptr},
    {"TooManyParts", "1 2 3 4 5 6 7 8 9 10 11\n", "Слишком много деталей"},
    {"TooManyMachines", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", "Слишком много станков"},
    {"BadTime", "4\n-3\n", "Недопустимое время обработки"},
    {"BadTimeAfterGoodLines", "4 5\n6 7\n999999999 999999999\n", "Недопустимое время обработки"},
};

// Gives data as give does, while the worked example's chart shows: the
// schedule of expected (bytes read on their own) or, with a message, that
// box and the schedule as it was.
void ExpectReplacedOrKept(const std::function<bool()>& give, const std::string& expected, const char* message)
{
    std::string wanted = message == nullptr ? ScheduleOf(expected) : "";
    std::string shown = ScheduleOf(WorkedExample);
    if (message == nullptr)
        ASSERT_NE(wanted, shown) << "the case shows nothing new";
    else
        wanted = shown;

    THeadlessBackend& backend = HeadlessBackend();
    backend.Messages.clear();
    EXPECT_EQ(give(), message == nullptr);
    EXPECT_EQ(DescribeSchedule(), wanted);
    if (message == nullptr) {
        EXPECT_TRUE(backend.Messages.empty());
    } else {
        ASSERT_EQ(backend.Messages.size(), 1u);
        EXPECT_EQ(backend.Messages[0].Text, message);
        EXPECT_EQ(backend.Messages[0].Caption, "Ошибка в исходных данных");
        EXPECT_EQ(backend.Messages[0].Flags, MB_OK | MB_ICONWARNING);
    }
}

// Bytes given one of the ways in, case by case.
using GiveBytes = bool (*)(std::string_view bytes);
class ScheduleBytesTest : public testing::TestWithParam<std::tuple<GiveBytes, ReplaceCase>> {
protected:
    void TearDown() override { ReleaseSchedule(); }
};

TEST_P(ScheduleBytesTest, ReplacesAGoodTableKeepsTheOldOnBadOne)
{
    GiveBytes give = std::get<0>(GetParam());
    const ReplaceCase& c = std::get<1>(GetParam());
    ExpectReplacedOrKept([&] { return give(c.bytes); }, c.bytes, c.message);
}

std::string CaseName(const testing::TestParamInfo<ScheduleBytesTest::ParamType>& info)
{
    return std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Source, ScheduleBytesTest,
                         testing::Combine(testing::Values(&ScheduleSourceBytes), testing::ValuesIn(kCases)),
                         CaseName);

const char* const NoNumber = "В данных нет ни одного числа";
const char* const NotText = "Это не текстовый файл";

// The start of a PNG file: its signature, then its header's chunk.
const std::string PngStart = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x03\x5a\0\0\x01\xc9\x08\x02\0\0\0"s;
// An x86-64 program of Linux, and a zip file (.xlsx, .docx, .ods).
const std::string ProgramStart = "\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3e\0 7 8\n"s;
const std::string ZipStart = "PK\x03\x04\x14\0\0\0\x08\0]\"\"^\x03\xd1\x17\xc4\x9c\0\0\0\xc4\0\0\0\x13\0\0\0[Content_Types].xml 3 2 4\n"s;

const ReplaceCase kGivenCases[] = {
    {"OtherTable", "5 1\n2\n", nullptr},
    {"SpreadsheetCells", "5\t1\r\n2\t3\r\n", nullptr},
    {"CStringTerminator", "5 1\n2 3\n\0"s, nullptr},
    {"Utf16WithCyrillic", Utf16LeMark + Utf16Le(u"Станок 1 2\r\n3 4\r\n"), nullptr},
    {"ControlCharacterPastTheFirst512Bytes", "5 1\n" + std::string(600, ' ') + "\x01\n", nullptr},
    {"Nothing", "", NoNumber},
    {"Blanks", " \t\r\n\n", NoNumber},
    {"CommentsOnly", "; one\n; two 3 4\n", NoNumber},
    {"HeaderRow", "Машина Деталь Время\n", NoNumber},
    {"AfterCtrlZ", "\x1a 3 2 4\n", NoNumber},
    {"Picture", PngStart, NotText},
    {"Program", ProgramStart, NotText},
    {"Zip", ZipStart, NotText},
    {"Escape", "3 2\x1b[0m 4\n", NotText},
    {"TooManyParts", "1 2 3 4 5 6 7 8 9 10 11\n", "Слишком много деталей"},
    {"BadTime", "4\n-3\n", "Недопустимое время обработки"},
};

INSTANTIATE_TEST_SUITE_P(Given, ScheduleBytesTest,
                         testing::Combine(testing::Values(&ScheduleGivenData), testing::ValuesIn(kGivenCases)),
                         CaseName);

// A dropped file: read as the data file is, in chunks, by its UTF-8 name,
// and refused as data given is.
class ScheduleGivenFileTest : public testing::Test {
protected:
    void TearDown() override { ReleaseSchedule(); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::path path = folder_.Path() / Utf8Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return Utf8Of(path);
    }

    TempFolder folder_;
};

TEST_F(ScheduleGivenFileTest, ReplacesAGoodTableKeepsTheOldOnBadOneOrNone)
{
    // Beyond the reader's first chunk of 64 KiB, so read in more than one.
    std::string longTable = std::string(100000, ' ') + "\n7 1\n";
    std::string folder = Utf8Of(folder_.Path() / Utf8Path("Папка (1)"));
    std::filesystem::create_directory(Utf8Path(folder));
    const struct {
        const char* name;
        std::string file;
        std::string table;  // what a good file reads as
        const char* message;
    } cases[] = {
        {"good", Write("Данные, с 'пробелами'.txt", "5 1\n2\n"), "5 1\n2\n", nullptr},
        {"long", Write("long.txt", longTable), longTable, nullptr},
        {"no number", Write("empty.txt", ""), "", NoNumber},
        {"picture", Write("chart.png", PngStart), "", NotText},
        {"too many parts", Write("eleven.txt", "1 2 3 4 5 6 7 8 9 10 11\n"), "", "Слишком много деталей"},
        {"missing", Utf8Of(folder_.Path() / "missing.txt"), "", "Файл с исходными данными не найден"},
        {"folder", folder, "", "Это папка, а не файл"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectReplacedOrKept([&] { return ScheduleGivenFile(c.file); }, c.table, c.message);
    }
}

}  // namespace
