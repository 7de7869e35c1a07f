// Random tables of non-negative times, checked against what a flow-shop
// schedule built by largest-total-first dispatching must satisfy.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "shop/Scheduler.h"
#include "shop/Shop.h"
#include "tests/support/ShopTable.h"

namespace {

MachineLines RandomTable(std::mt19937& rng)
{
    std::uniform_int_distribution<int> count(1, 10);
    std::uniform_int_distribution<int> time(0, 12);
    std::bernoulli_distribution zero(0.15);
    MachineLines lines(count(rng));
    int parts = count(rng);
    for (auto& line : lines) {
        line.resize(std::uniform_int_distribution<int>(0, parts)(rng));
        for (int32_t& t : line)
            t = zero(rng) ? 0 : time(rng);
    }
    return lines;
}

// Machines the part visits: 0, then on while its time is positive.
int RouteLength(const TPart& part)
{
    int length = 1;
    while (length < MaxMachines && part.Time[length] != 0)
        ++length;
    return length;
}

// Where part p runs on each machine of its route (null where it never runs).
std::vector<const TOperation*> OperationsOfPart(int p)
{
    std::vector<const TOperation*> ops(MaxMachines, nullptr);
    for (int m = 0; m < MaxMachines; ++m)
        for (const TOperation* op = Machines[m].First; op != nullptr; op = op->Next)
            if (op->Part == p) {
                EXPECT_EQ(ops[m], nullptr) << "part " << p << " twice on machine " << m;
                ops[m] = op;
            }
    return ops;
}

void CheckRoutes()
{
    for (int p = 0; p < MaxParts; ++p) {
        const TPart& part = Parts[p];
        std::vector<const TOperation*> ops = OperationsOfPart(p);
        // Only present parts have a positive total, and only they are run.
        int route = part.Total > 0 ? RouteLength(part) : 0;
        for (int m = 0; m < MaxMachines; ++m) {
            if (m >= route) {
                EXPECT_EQ(ops[m], nullptr) << "part " << p << " off its route on " << m;
                continue;
            }
            ASSERT_NE(ops[m], nullptr) << "part " << p << " skipped machine " << m;
            EXPECT_EQ(ops[m]->Finish - ops[m]->Start, part.Time[m]);
            if (m > 0) {
                EXPECT_GE(ops[m]->Start, ops[m - 1]->Finish)
                    << "part " << p << " on two machines at once";
            }
        }
    }
}

// The moment part p could start on machine m: time 0 or its finish on m - 1.
int32_t ReadyTime(int p, int m)
{
    if (m == 0)
        return 0;
    for (const TOperation* op = Machines[m - 1].First; op != nullptr; op = op->Next)
        if (op->Part == p)
            return op->Finish;
    return -1;
}

bool Outranks(int p, int q)
{
    return Parts[p].Total > Parts[q].Total || (Parts[p].Total == Parts[q].Total && p < q);
}

void CheckMachine(int m)
{
    int32_t idleFrom = 0;
    for (const TOperation* op = Machines[m].First; op != nullptr; op = op->Next) {
        EXPECT_GE(op->Start, idleFrom) << "overlap on machine " << m;
        // Non-delay: the machine was idle in [idleFrom, Start), so nothing it
        // runs later may have been ready before Start.
        for (const TOperation* later = op; later != nullptr; later = later->Next) {
            int32_t ready = ReadyTime(later->Part, m);
            if (op->Start > idleFrom && ready < op->Start)
                ADD_FAILURE() << "machine " << m << " idled before " << op->Start
                              << " while part " << later->Part << " waited";
            if (later != op && ready < op->Start) {
                EXPECT_TRUE(Outranks(op->Part, later->Part))
                    << "machine " << m << " at " << op->Start << " chose " << op->Part
                    << " over waiting " << later->Part;
            }
        }
        idleFrom = op->Finish;
    }
}

void CheckSummary()
{
    int32_t makespan = 1;
    int nonEmpty = 0;
    for (int m = 0; m < MaxMachines; ++m) {
        if (Machines[m].First != nullptr) {
            ++nonEmpty;
            EXPECT_LT(m, MachineCount) << "rows must be machines 0 .. MachineCount - 1";
        }
        for (const Op& op : OpsOf(m))
            makespan = std::max(makespan, op.Finish);
    }
    EXPECT_EQ(MachineCount, nonEmpty);
    EXPECT_EQ(Makespan, makespan);
}

TEST(SchedulePropertyTest, RandomTablesGiveSoundNonDelayPrioritySchedules)
{
    std::mt19937 rng(20261215);
    for (int round = 0; round < 3000; ++round) {
        MachineLines lines = RandomTable(rng);
        LoadTable(lines);
        BuildSchedule();

        SCOPED_TRACE("round " + std::to_string(round));
        CheckRoutes();
        for (int m = 0; m < MaxMachines; ++m)
            CheckMachine(m);
        CheckSummary();
        ReleaseSchedule();
        if (HasFailure())
            break;
    }
}

}  // namespace
