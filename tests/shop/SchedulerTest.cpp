/*
 * Runs the scheduler on small tables and compares what it leaves in the shop's global model with
 * fixed expected values. Table cases go through LoadTable, BuildSchedule and OpsOf in that order,
 * while ChoosePart is tested alone on stages and totals set by hand. The model outlives a test, so
 * both fixtures release the operation lists in TearDown, which runs even after a failed assertion.
 */
#include <gtest/gtest.h>

#include "shop/Scheduler.h"
#include "shop/Shop.h"
#include "tests/support/ShopTable.h"

namespace {

struct ScheduleCase {
    const char* name;
    MachineLines lines;
    std::vector<std::vector<Op>> machines;  // expected lists of machines 0, 1, ...
    int32_t machineCount;
    int32_t makespan;
};

std::ostream& operator<<(std::ostream& os, const ScheduleCase& c) { return os << c.name; }

// Each inner list of lines is a machine, each position in it a part. In the first case the totals
// are 5, 7 and 5, so part 1 opens machine 0 (0-2); parts 0 and 2 then tie and the lower index goes
// first.
const ScheduleCase kCases[] = {
    {"WorkedExampleTwoMachines",
     {{3, 2, 4}, {2, 5, 1}},
     {{{1, 0, 2}, {0, 2, 5}, {2, 5, 9}}, {{1, 2, 7}, {0, 7, 9}, {2, 9, 10}}},
     2, 10},
    {"WorkedExampleZeroLengthAtTimeFour",
     {{1, 1, 2, 0}, {1, 2, 0, 1}, {10, 3, 0, 0}},
     {{{0, 0, 1}, {1, 1, 2}, {2, 2, 4}, {3, 4, 4}},
      {{0, 1, 2}, {1, 2, 4}, {3, 4, 5}},
      {{0, 2, 12}, {1, 12, 15}}},
     3, 15},
    {"NoPartPresent", {}, {}, 0, 1},
    {"TiesGoToTheLowerPartIndex", {{3, 3}}, {{{0, 0, 3}, {1, 3, 6}}}, 1, 6},
    // Part 0 has total 12 though it only runs on machine 0, so it beats part 1.
    {"TimesBeyondTheRouteStillWeigh",
     {{5, 6}, {0, 5}, {7, 0}},
     {{{0, 0, 5}, {1, 5, 11}}, {{1, 11, 16}}},
     2, 16},
    {"ZeroOnMachineZeroGivesZeroLengthOperation", {{0}, {4}}, {{{0, 0, 0}}, {{0, 0, 4}}}, 2, 4},
    {"AllZeroPartIsIgnored", {{0, 2}, {0, 0}}, {{{1, 0, 2}}}, 1, 2},
    {"ZeroOnMachineOneEndsTheRouteAndLeavesLaterMachinesEmpty",
     {{1}, {0}, {5}},
     {{{0, 0, 1}}},
     1, 1},
    // Its only operation has length 0: the time on machine 9 lies past the route.
    {"MakespanNeverBelowOne",
     {{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {5}},
     {{{0, 0, 0}}},
     1, 1},
};

class ScheduleCaseTest : public testing::TestWithParam<ScheduleCase> {
protected:
    void TearDown() override { ReleaseSchedule(); }
};

TEST_P(ScheduleCaseTest, BuildsTheExpectedListsAndSummary)
{
    const ScheduleCase& c = GetParam();
    LoadTable(c.lines);

    BuildSchedule();

    for (int m = 0; m < MaxMachines; ++m) {
        // Machines past the listed ones must end up with no operations.
        std::vector<Op> expected = m < int(c.machines.size()) ? c.machines[m] : std::vector<Op>{};
        EXPECT_EQ(OpsOf(m), expected) << "machine " << m;
        EXPECT_TRUE(Machines[m].Free) << "machine " << m;
    }
    EXPECT_EQ(MachineCount, c.machineCount);
    EXPECT_EQ(Makespan, c.makespan);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScheduleCaseTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SchedulerTest : public testing::Test {
protected:
    void TearDown() override { ReleaseSchedule(); }
};

TEST_F(SchedulerTest, TotalsSumAllTenMachinesOfEveryPart)
{
    // Part 0 sums to 5 + 0 + 7 = 12: the zero on machine 1 ends its route, not its sum.
    LoadTable({{5, 1}, {0, 2}, {7}});
    Parts[4].Time[9] = 3;  // an absent part still gets its total

    BuildSchedule();

    EXPECT_EQ(Parts[0].Total, 12);
    EXPECT_EQ(Parts[1].Total, 3);
    EXPECT_EQ(Parts[4].Total, 3);
    EXPECT_EQ(Parts[9].Total, 0);
}

TEST_F(SchedulerTest, EveryPartEndsDoneExceptPresentPartsWithoutPositiveTotal)
{
    LoadTable({{4, 0, 2}, {1, 0}});

    BuildSchedule();

    EXPECT_EQ(Parts[0].Stage, StageDone);
    EXPECT_EQ(Parts[1].Stage, 0) << "present, all zero: never chosen";
    EXPECT_EQ(Parts[2].Stage, StageDone);
    EXPECT_EQ(Parts[3].Stage, StageDone) << "absent";
}

TEST_F(SchedulerTest, ChoosePartTakesLargestPositiveTotalAmongPartsWaitingForTheMachine)
{
    ResetShop();
    // A part waits for machine m at stage 2 * m, so stage 2 means machine 1 and stage 4 machine 2.
    // Part 4, at the odd stage 1, is passed over despite its total of 50, and machine 3 finds no
    // part at stage 6.
    struct { uint8_t stage; int32_t total; } parts[MaxParts] = {
        {2, 9}, {0, 5}, {0, 0}, {0, 7}, {1, 50}, {0, 7}, {StageDone, 80}, {0, -3}, {2, 4}, {4, 60},
    };
    for (int p = 0; p < MaxParts; ++p) {
        Parts[p].Stage = parts[p].stage;
        Parts[p].Total = parts[p].total;
    }

    EXPECT_EQ(ChoosePart(0), 3) << "7 beats 5; part 5 ties at 7 and loses to the lower index";
    EXPECT_EQ(ChoosePart(1), 0);
    EXPECT_EQ(ChoosePart(2), 9);
    EXPECT_EQ(ChoosePart(3), NoPart);

    Parts[3].Stage = 1;
    Parts[5].Stage = 1;
    Parts[1].Total = 0;
    EXPECT_EQ(ChoosePart(0), NoPart) << "only parts with total 0 or below wait";
}

}  // namespace
