// Data given to the program otherwise than as its file (dropped on the web
// page, pasted into it): a good table's schedule replaces the one shown, a
// bad one shows its box and leaves that schedule as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "input/SourceSchedule.h"
#include "platform/headless/HeadlessBackend.h"
#include "shop/Shop.h"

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

class ScheduleSourceBytesTest : public testing::TestWithParam<ReplaceCase> {
protected:
    void TearDown() override { ReleaseSchedule(); }
};

TEST_P(ScheduleSourceBytesTest, ReplacesAGoodTableKeepsTheOldOnBadOne)
{
    const ReplaceCase& c = GetParam();
    std::string expected = c.message == nullptr ? ScheduleOf(c.bytes) : "";
    std::string shown = ScheduleOf(WorkedExample);
    if (c.message == nullptr)
        ASSERT_NE(expected, shown) << "the case shows nothing new";
    else
        expected = shown;

    THeadlessBackend& backend = HeadlessBackend();
    backend.Messages.clear();
    EXPECT_EQ(ScheduleSourceBytes(c.bytes), c.message == nullptr);
    EXPECT_EQ(DescribeSchedule(), expected);
    if (c.message == nullptr) {
        EXPECT_TRUE(backend.Messages.empty());
    } else {
        ASSERT_EQ(backend.Messages.size(), 1u);
        EXPECT_EQ(backend.Messages[0].Text, c.message);
        EXPECT_EQ(backend.Messages[0].Caption, "Ошибка в исходных данных");
    }
}

INSTANTIATE_TEST_SUITE_P(Source, ScheduleSourceBytesTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
