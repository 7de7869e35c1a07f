/*
 * Pins down which parts of the shop's global model each basic operation changes and which it
 * leaves alone. The tests fill the model with recognisable values, call reset, append or release,
 * then read back both the changed and the untouched fields. Appended operations stay in the
 * machine lists until ReleaseSchedule, which TearDown calls so that the next test starts with
 * empty lists.
 */
#include <gtest/gtest.h>

#include "shop/Shop.h"
#include "tests/support/ShopTable.h"

namespace {

class ShopTest : public testing::Test {
protected:
    void TearDown() override { ReleaseSchedule(); }
};

TEST_F(ShopTest, ResetMakesEveryPartAbsentAndEveryMachineFreeAndEmpty)
{
    // Every value set here differs from what a reset would give, so a field that was skipped shows
    // up below.
    for (TPart& part : Parts) {
        part.Stage = 3;
        part.Total = 42;
        for (int32_t& time : part.Time)
            time = 7;
    }
    for (TMachine& machine : Machines)
        machine.Free = false;
    MachineCount = 5;
    Makespan = 9;

    ResetShop();

    for (const TPart& part : Parts) {
        EXPECT_EQ(part.Stage, StageDone);
        EXPECT_EQ(part.Total, 42) << "reset leaves Total alone";
        for (int32_t time : part.Time)
            EXPECT_EQ(time, 0);
    }
    for (const TMachine& machine : Machines) {
        EXPECT_TRUE(machine.Free);
        EXPECT_EQ(machine.First, nullptr);
        EXPECT_EQ(machine.Last, nullptr);
    }
    EXPECT_EQ(MachineCount, 5);
    EXPECT_EQ(Makespan, 9);
}

TEST_F(ShopTest, AppendChainsOperationsInOrderFromFirstToLast)
{
    ResetShop();
    // The arguments are machine, part, start and finish. The parts come as 1, 0, 2 to show that
    // the list keeps the order of the calls and does not sort by part.
    TOperation* a = AppendOperation(3, 1, 0, 2);
    TOperation* b = AppendOperation(3, 0, 2, 5);
    TOperation* c = AppendOperation(3, 2, 5, 9);

    EXPECT_EQ(Machines[3].First, a);
    EXPECT_EQ(Machines[3].Last, c);
    EXPECT_EQ(a->Next, b);
    EXPECT_EQ(b->Next, c);
    EXPECT_EQ(c->Next, nullptr);
    EXPECT_EQ(OpsOf(3), (std::vector<Op>{{1, 0, 2}, {0, 2, 5}, {2, 5, 9}}));
    EXPECT_EQ(Machines[2].First, nullptr);
}

TEST_F(ShopTest, ReleaseEmptiesEveryListAndKeepsPartsFlagsAndSummary)
{
    LoadTable({{3, 2}, {1}});
    Parts[0].Total = 4;
    AppendOperation(0, 0, 0, 3);
    AppendOperation(0, 1, 3, 5);
    AppendOperation(1, 0, 3, 4);
    // One flag is cleared and machine 1's stays set, so a release that wrote either value to all
    // flags would fail.
    Machines[0].Free = false;
    MachineCount = 2;
    Makespan = 5;

    ReleaseSchedule();

    for (const TMachine& machine : Machines) {
        EXPECT_EQ(machine.First, nullptr);
        EXPECT_EQ(machine.Last, nullptr);
    }
    EXPECT_FALSE(Machines[0].Free);
    EXPECT_TRUE(Machines[1].Free);
    EXPECT_EQ(Parts[0].Time[0], 3);
    EXPECT_EQ(Parts[0].Total, 4);
    EXPECT_EQ(Parts[1].Stage, 0);
    EXPECT_EQ(MachineCount, 2);
    EXPECT_EQ(Makespan, 5);

    // A second release, and one of an empty model, must free nothing; valgrind
    // turns a double free here into a failure.
    ReleaseSchedule();
    EXPECT_EQ(Machines[0].First, nullptr);
}

}  // namespace
