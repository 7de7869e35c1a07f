// The schedule as a report takes it: every operation once, in the chart's
// order, numbered as the chart labels them.
#include <gtest/gtest.h>

#include "app/ScheduleTable.h"
#include "shop/Scheduler.h"
#include "shop/Shop.h"
#include "tests/support/ShopTable.h"

namespace {

class ScheduleTableTest : public testing::Test {
protected:
    void TearDown() override { ReleaseSchedule(); }
};

// The worked example: part 2 first, the largest total, on machines 1 and 2.
const char* const WorkedExampleText =
    "Станок\tДеталь\tНачало\tОкончание\n"
    "1\t2\t0\t2\n"
    "1\t1\t2\t5\n"
    "1\t3\t5\t9\n"
    "2\t2\t2\t7\n"
    "2\t1\t7\t9\n"
    "2\t3\t9\t10\n";

TEST_F(ScheduleTableTest, TextHasTheHeaderAndEveryOperationInTheChartsOrder)
{
    LoadTable({{3, 2, 4}, {2, 5, 1}});
    BuildSchedule();
    EXPECT_EQ(ScheduleText(), WorkedExampleText);
}

TEST_F(ScheduleTableTest, HtmlHasTheSameCellsAsTheText)
{
    LoadTable({{3, 2, 4}, {2, 5, 1}});
    BuildSchedule();
    EXPECT_EQ(ScheduleHtml(),
              "<table>\n<thead>\n<tr><th>Станок</th><th>Деталь</th><th>Начало</th><th>Окончание</th></tr>\n"
              "</thead>\n<tbody>\n"
              "<tr><td>1</td><td>2</td><td>0</td><td>2</td></tr>\n"
              "<tr><td>1</td><td>1</td><td>2</td><td>5</td></tr>\n"
              "<tr><td>1</td><td>3</td><td>5</td><td>9</td></tr>\n"
              "<tr><td>2</td><td>2</td><td>2</td><td>7</td></tr>\n"
              "<tr><td>2</td><td>1</td><td>7</td><td>9</td></tr>\n"
              "<tr><td>2</td><td>3</td><td>9</td><td>10</td></tr>\n"
              "</tbody>\n</table>\n");
}

// A machine without operations takes no row, and the others keep the
// numbers the chart shows.
TEST_F(ScheduleTableTest, RowsNumberMachinesAndPartsAsTheChartDoes)
{
    ResetShop();
    AppendOperation(0, 4, 0, 3);
    AppendOperation(2, 9, 5, 5);
    MachineCount = 2;
    std::vector<TScheduleRow> rows = ScheduleRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((std::vector<int>{rows[0].Machine, rows[0].Part, rows[0].Start, rows[0].Finish}),
              (std::vector<int>{1, 5, 0, 3}));
    EXPECT_EQ((std::vector<int>{rows[1].Machine, rows[1].Part, rows[1].Start, rows[1].Finish}),
              (std::vector<int>{3, 10, 5, 5}));
}

TEST_F(ScheduleTableTest, AnEmptyScheduleIsTheHeaderAlone)
{
    ResetShop();
    EXPECT_EQ(ScheduleText(), "Станок\tДеталь\tНачало\tОкончание\n");
    EXPECT_EQ(ScheduleHtml().find("<td>"), std::string::npos);
}

}  // namespace
