/*
 * Simulates the shop from one finish time to the next, giving each free machine the waiting part
 * with the largest total time. Parts and Machines hold the state that the passes share:
 * dispatching makes a part's Stage odd, completion makes it even again. Only the totals are
 * computed afresh, so stages, free flags and operation lists must be ready before BuildSchedule.
 */
#include "shop/Scheduler.h"

#include "shop/Shop.h"

// Stage 2 * m means waiting for machine m, 2 * m + 1 running on it. On equal totals the lowest
// index wins, and a part whose total is 0 is not chosen.
int ChoosePart(int m)
{
    int32_t bestTotal = 0;
    int choice = NoPart;
    for (int p = 0; p < MaxParts; ++p) {
        if (Parts[p].Stage == 2 * m && Parts[p].Total > bestTotal) {
            bestTotal = Parts[p].Total;
            choice = p;
        }
    }
    return choice;
}

static void ComputeTotals()
{
    for (TPart& part : Parts) {
        part.Total = 0;
        for (int32_t time : part.Time)
            part.Total += time;
    }
}

// Starts a waiting part on every free machine; true if any machine is busy.
static bool DispatchPass(int32_t t)
{
    bool activity = false;
    for (int m = 0; m < MaxMachines; ++m) {
        TMachine& machine = Machines[m];
        if (!machine.Free) {
            activity = true;
            continue;
        }
        int p = ChoosePart(m);
        if (p == NoPart)
            continue;
        activity = true;
        ++Parts[p].Stage;
        AppendOperation(m, p, t, t + Parts[p].Time[m]);
        machine.Free = false;
    }
    return activity;
}

// The earliest finish among running operations, if it lies ahead of t.
static int32_t NextEvent(int32_t t)
{
    // With nothing running t stays put, and so it does for an operation of zero length, which then
    // completes at once.
    int32_t e = TimeInfinity;
    for (const TMachine& machine : Machines)
        if (!machine.Free && machine.Last->Finish < e)
            e = machine.Last->Finish;
    return (e < TimeInfinity && e > t) ? e : t;
}

static void CompletionPass(int32_t t)
{
    for (TMachine& machine : Machines) {
        if (machine.Free || machine.Last->Finish != t)
            continue;
        TPart& part = Parts[machine.Last->Part];
        ++part.Stage;
        // Leaving machine 0 takes Stage from 1 to 2, so Time[1] decides. StageDone is tested first
        // to keep the index in range.
        if (part.Stage < StageDone && part.Time[part.Stage / 2] == 0)
            part.Stage = StageDone;  // the route ends before that machine
        machine.Free = true;
    }
}

static void ComputeSummary()
{
    MachineCount = 0;
    // A schedule without operations thus has a makespan of 1, not 0.
    Makespan = 1;
    for (const TMachine& machine : Machines) {
        if (machine.First != nullptr)
            ++MachineCount;
        for (const TOperation* op = machine.First; op != nullptr; op = op->Next)
            if (op->Finish > Makespan)
                Makespan = op->Finish;
    }
}

void BuildSchedule()
{
    ComputeTotals();
    int32_t t = 0;
    bool activity;
    do {
        activity = DispatchPass(t);
        t = NextEvent(t);
        CompletionPass(t);
    } while (activity);
    ComputeSummary();
}
